#pragma once

class DocumentSchemeHandler;
class QWebEngineProfile;

/// The engine profile of every viewer of the run: in memory only, pages served from the document tree
/// by DocumentSchemeHandler, every other request blocked (LocalOnlyRequests), and none of the engine's
/// ways off the machine left on: no page scripts, no WebRTC over UDP, no prefetching, no hyperlink
/// pings, no plugins. The program's own scripts (find in page, links to local files) are in every page
/// of the profile and run in their own world all the same.
namespace ViewerProfile {

QWebEngineProfile *shared();

/// The handler that answers the pages of the shared profile.
DocumentSchemeHandler &documents();

} // namespace ViewerProfile
