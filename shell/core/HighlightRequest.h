#pragma once

#include <QString>

/// The search's request to the next document viewer to mark the phrase of the hit it opens. The viewer
/// created next takes it while it is being created; later viewers do not see it.
///   RequestHighlight(u"məzuniyyət"_s);  TakeHighlightRequest() #=> "məzuniyyət";  TakeHighlightRequest() #=> ""
void RequestHighlight(const QString &phrase);
QString TakeHighlightRequest();
