#pragma once

#include "platform/files/FolderLookStore.h"

#include <memory>

namespace shaadi::web {

// The browser's lookbook: the folder store over /lookbook, which the page
// fills from the site's IndexedDB before the game starts and which is
// pushed back after each keep and removal (lookbook_storage.js). A browser
// page has no thread for the writing: the page's worker makes the PNG files
// (png_worker.js) and the game writes them a few frames later. Where
// the site's storage cannot be opened the looks last as long as the page.
// A look's picture saved as a copy (through the grown-ups' gate) is offered
// as a download.
class WebLookbook {
public:
    WebLookbook();
    ~WebLookbook();
    WebLookbook(const WebLookbook&) = delete;
    WebLookbook& operator=(const WebLookbook&) = delete;

private:
    std::unique_ptr<keepsakes::FolderLookStore> store_;
};

} // namespace shaadi::web
