#pragma once

#include <QByteArray>

class ReportDocument;

/// The page as an OpenDocument text (.odt): a page of the report's size and margins, its pictures and
/// text fields as frames anchored to the page at their places, each field with its font, colour,
/// alignment and spacing. The container is a zip with "mimetype" first and stored, as ODF requires.
QByteArray ReportAsOdt(const ReportDocument &report);
