/*
 * Asks the X server for its state, or changes it, through short-lived connections: each public
 * function opens its own, does one job and closes it, so no connection is shared between calls.
 * Without a display they give a plain "nothing" value: false, zero, an empty string or list, or a
 * size of 0 by 0. Output questions go through XRandR and look at the first output alone. Input is
 * sent through XTEST calls looked up at run time, and the window questions read properties that
 * window managers set on the root or on a client window.
 */
#include "XDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

namespace xtest {

// Creates the mode on the root and then ties it to the output by its id, so the order matters. The
// output is not switched to the mode here.
bool addMode(int width, int height) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    Window root = DefaultRootWindow(d);
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, root);
    bool ok = res && res->noutput > 0;
    if (ok) {
        XRRModeInfo m;
        // The sync positions and flags are not set below, so they have to start at zero.
        std::memset(&m, 0, sizeof m);
        m.width = static_cast<unsigned>(width);
        m.height = static_cast<unsigned>(height);
        // Adds blanking to the visible size, as the rate is dotClock / (hTotal * vTotal). For
        // 1280x720 the totals are 1600 and 758, and the clock is 1600 * 758 * 60 = 72768000.
        m.hTotal = static_cast<unsigned>(width + 320);
        m.vTotal = static_cast<unsigned>(height + 38);
        m.dotClock = static_cast<unsigned long>(m.hTotal) * m.vTotal * 60;  // 60 Hz
        std::string name = std::to_string(width) + "x" + std::to_string(height);
        // Only points into the string, which must therefore live until XRRCreateMode has read it.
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
        // An output that is switched off has no CRTC, and the size stays 0 by 0.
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
    // Opened once for each function type and kept for the life of the process. A failed load is
    // remembered too, and every later call then gives null.
    static void* lib = dlopen("libXtst.so.6", RTLD_NOW);
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

}  // namespace

bool userKey(const char* keysym) {
    auto fake = xtestCall<FakeKey>("XTestFakeKeyEvent");
    Display* d = fake ? XOpenDisplay(nullptr) : nullptr;
    if (!d) return false;
    // Gives the key but not its shift level: no modifier is pressed here, so "a" and "A" on one
    // key make the same stroke. Zero means that no key carries the keysym.
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysym));
    const bool ok = code != 0 && fake(d, code, True, 0) && fake(d, code, False, 0);
    // Waits until the server has handled the events before the connection closes. The program that
    // receives them may still have them in its queue.
    XSync(d, False);
    XCloseDisplay(d);
    return ok;
}

bool userClick(int x, int y) {
    auto move = xtestCall<FakeMotion>("XTestFakeMotionEvent");
    auto button = xtestCall<FakeButton>("XTestFakeButtonEvent");
    Display* d = move && button ? XOpenDisplay(nullptr) : nullptr;
    if (!d) return false;
    // Screen -1 stands for the screen the pointer is on. The pointer must move first, because a
    // button event carries no position of its own.
    const bool ok = move(d, -1, x, y, 0) && button(d, 1, True, 0) && button(d, 1, False, 0);
    XSync(d, False);
    XCloseDisplay(d);
    return ok;
}

namespace {

// The values of a property of type WINDOW on `w`.
std::vector<unsigned long> windowsOf(Display* d, Window w, const char* property) {
    std::vector<unsigned long> out;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 4096, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands out format 32 data as an array of long, even where long has 64 bits, so it
        // must not be read as 32-bit integers.
        const auto* ids = reinterpret_cast<const unsigned long*>(data);
        out.assign(ids, ids + count);
    }
    if (data) XFree(data);
    return out;
}

}  // namespace

std::string windowManager() {
    std::string name;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return name;
    // The root's property names a helper window of the window manager, and that window carries the
    // name.
    const std::vector<unsigned long> check = windowsOf(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK");
    if (!check.empty()) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, check[0], XInternAtom(d, "_NET_WM_NAME", False), 0, 256, False,
                               XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after,
                               &data) == Success &&
            data)
            name.assign(reinterpret_cast<const char*>(data), count);
        if (data) XFree(data);
    }
    XCloseDisplay(d);
    return name;
}

std::vector<unsigned long> stackingOrder() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return {};
    const Window root = DefaultRootWindow(d);
    std::vector<unsigned long> order;
    if (!windowsOf(d, root, "_NET_SUPPORTING_WM_CHECK").empty()) {
        order = windowsOf(d, root, "_NET_CLIENT_LIST_STACKING");
    } else {
        Window r = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        // XQueryTree lists the children from bottom to top, so the order is kept by just
        // appending.
        if (XQueryTree(d, root, &r, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes a;
                if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable)
                    order.push_back(children[i]);
            }
            if (children) XFree(children);
        }
    }
    XCloseDisplay(d);
    return order;
}

bool managed(unsigned long window) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    const Atom state = XInternAtom(d, "WM_STATE", False);
    int n = 0;
    Atom* props = XListProperties(d, window, &n);
    bool has = false;
    // Only the presence of the property counts; its value is not read. With no properties n stays
    // 0 and the loop does not run.
    for (int i = 0; i < n; ++i) has = has || props[i] == state;
    if (props) XFree(props);
    XCloseDisplay(d);
    return has;
}

unsigned long inputFocus() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 0;
    Window focus = 0;
    int revert = 0;
    // The answer may also be None (0) or PointerRoot (1), which are not windows.
    XGetInputFocus(d, &focus, &revert);
    XCloseDisplay(d);
    return focus;
}

}  // namespace xtest
