#pragma once

#include <QString>

/// A sample page: UTF-8 HTML with the title, a note that it is sample content, and `body`.
QString SampleDocument(const QString &title, const QString &sectionName, const QString &body);

/// The page the sample tree holds for a title: UTF-8 HTML with the title and a few paragraphs that say
/// plainly that it is sample content. `number` varies the paragraphs from page to page.
QString SamplePage(const QString &title, const QString &sectionName, int number);

/// Writes file/EM, file/NK, file/DNDS and file/cerimeler.htm under `fileDir`. Returns the pages written,
/// or -1 when a file cannot be written.
int WriteSampleTree(const QString &fileDir);
