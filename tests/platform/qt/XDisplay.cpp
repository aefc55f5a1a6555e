#include "XDisplay.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <dlfcn.h>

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

namespace {

// The XTEST library is there at run time without its header: its calls are found by name.
using FakeKey = int (*)(Display*, unsigned, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned, int, unsigned long);
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);

template <class F>
F xtestCall(const char* name) {
    static void* lib = dlopen("libXtst.so.6", RTLD_NOW);
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

}  // namespace

bool userKey(const char* keysym) {
    auto fake = xtestCall<FakeKey>("XTestFakeKeyEvent");
    Display* d = fake ? XOpenDisplay(nullptr) : nullptr;
    if (!d) return false;
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym));
    const bool ok = code != 0 && fake(d, code, True, 0) && fake(d, code, False, 0);
    XSync(d, False);
    XCloseDisplay(d);
    return ok;
}

bool userClick(int x, int y) {
    auto move = xtestCall<FakeMotion>("XTestFakeMotionEvent");
    auto button = xtestCall<FakeButton>("XTestFakeButtonEvent");
    Display* d = move && button ? XOpenDisplay(nullptr) : nullptr;
    if (!d) return false;
    const bool ok = move(d, -1, x, y, 0) && button(d, 1, True, 0) && button(d, 1, False, 0);
    XSync(d, False);
    XCloseDisplay(d);
    return ok;
}

}  // namespace xtest
