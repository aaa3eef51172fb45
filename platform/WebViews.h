#pragma once

namespace brantel {

// Readies the web view (the support page's live chat) before the application object is made,
// as its engine needs. The engine's own process sandbox cannot start for the root user; only
// then is it left out.
void prepareWebViews();

} // namespace brantel
