#include "XDisplay.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstring>
#include <string>

namespace xtest {

bool addMode(int width, int height) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    Window root = DefaultRootWindow(d);
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, root);
    bool ok = res && res->noutput > 0;
    if (ok) {
        XRRModeInfo m;
        std::memset(&m, 0, sizeof m);
        m.width = static_cast<unsigned>(width);
        m.height = static_cast<unsigned>(height);
        m.hTotal = static_cast<unsigned>(width + 320);
        m.vTotal = static_cast<unsigned>(height + 38);
        m.dotClock = static_cast<unsigned long>(m.hTotal) * m.vTotal * 60;  // 60 Hz
        std::string name = std::to_string(width) + "x" + std::to_string(height);
        m.name = name.data();
        m.nameLength = static_cast<unsigned>(name.size());
        RRMode id = XRRCreateMode(d, root, &m);
        XRRAddOutputMode(d, res->outputs[0], id);
        XSync(d, False);
        ok = id != 0;
    }
    if (res) XRRFreeScreenResources(res);
    XCloseDisplay(d);
    return ok;
}

std::pair<int, int> outputSize() {
    std::pair<int, int> size{0, 0};
    Display* d = XOpenDisplay(nullptr);
    if (!d) return size;
    Window root = DefaultRootWindow(d);
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, root);
    if (res && res->noutput > 0) {
        XRROutputInfo* o = XRRGetOutputInfo(d, res, res->outputs[0]);
        if (o && o->crtc) {
            XRRCrtcInfo* c = XRRGetCrtcInfo(d, res, o->crtc);
            if (c) {
                size = {static_cast<int>(c->width), static_cast<int>(c->height)};
                XRRFreeCrtcInfo(c);
            }
        }
        if (o) XRRFreeOutputInfo(o);
    }
    if (res) XRRFreeScreenResources(res);
    XCloseDisplay(d);
    return size;
}

}  // namespace xtest
