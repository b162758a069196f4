#pragma once
// The browser with no screen: no browser gets a widget, so the viewer kit's records
// are all there is (and nothing else is ever asked of it).

#include "platform/contract/BrowserPort.h"

#include <string>

namespace platform {

class NullBrowser : public BrowserPort {
public:
    bool Create(int id, int window, int host, const Rect& rect) override;
    bool Show(int id, const std::string& file, DocumentKind kind) override;
    void Clear(int id) override;
    void Place(int id, const Rect& rect) override;
    void Destroy(int id) override;
};

}  // namespace platform
