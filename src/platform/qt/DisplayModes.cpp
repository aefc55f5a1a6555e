/*
 * Looks up and sets a display mode over a private X connection that lasts for one request. Both
 * entry points open a Session, which picks an output and its CRTC, then ask it for a matching
 * mode; test() stops there, while apply() also resizes the screen around the CRTC change. X errors
 * arrive through a process-wide handler that leaves its code in a shared variable, so open() must
 * succeed before anything else is used and the queue must be synced before that variable is read.
 */
#include "platform/qt/DisplayModes.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cmath>

namespace platform::qt::randr {

namespace dc = forms::displaychange;

namespace {

int lastXError = 0;
int recordError(Display*, XErrorEvent* e) {
    lastXError = e->error_code;
    return 0;
}

// Everything one request needs, released in reverse.
struct Session {
    Display* dpy = nullptr;
    Window root = 0;
    XRRScreenResources* res = nullptr;
    XRROutputInfo* output = nullptr;
    XRRCrtcInfo* crtc = nullptr;
    RRCrtc crtcId = 0;
    int (*oldHandler)(Display*, XErrorEvent*) = nullptr;

    // Also runs after an open() that stopped halfway, hence the null checks. The sync lets late
    // errors reach recordError before the old handler returns.
    ~Session() {
        if (crtc) XRRFreeCrtcInfo(crtc);
        if (output) XRRFreeOutputInfo(output);
        if (res) XRRFreeScreenResources(res);
        if (dpy) {
            XSync(dpy, False);
            XSetErrorHandler(oldHandler);
            XCloseDisplay(dpy);
        }
    }

    // The primary output (or the first one in use) and its CRTC.
    int open() {
        dpy = XOpenDisplay(nullptr);
        if (!dpy) return dc::Failed;
        // Xlib's default handler ends the process; a refused request is a failed change here.
        lastXError = 0;
        oldHandler = XSetErrorHandler(recordError);
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        // Outputs and CRTCs came with RandR 1.2, so 1.0 and 1.1 cannot serve the calls below.
        if (!XRRQueryExtension(dpy, &eventBase, &errorBase) || !XRRQueryVersion(dpy, &major, &minor) ||
            (major == 1 && minor < 2))
            return dc::BadMode;
        root = DefaultRootWindow(dpy);
        res = XRRGetScreenResourcesCurrent(dpy, root);
        if (!res) return dc::Failed;
        RROutput primary = XRRGetOutputPrimary(dpy, root);
        // Keeps the info only for a connected output that drives a CRTC; a rejected one is freed
        // here, since the destructor sees just the kept one.
        auto take = [&](RROutput id) {
            XRROutputInfo* info = XRRGetOutputInfo(dpy, res, id);
            if (info && info->connection == RR_Connected && info->crtc) {
                output = info;
                return true;
            }
            if (info) XRRFreeOutputInfo(info);
            return false;
        };
        if (!primary || !take(primary))
            for (int i = 0; i < res->noutput && !output; ++i) take(res->outputs[i]);
        if (!output) return dc::Failed;
        crtcId = output->crtc;
        crtc = XRRGetCrtcInfo(dpy, res, crtcId);
        return crtc ? dc::Successful : dc::Failed;
    }

    // The result points into res and lives no longer than the Session.
    const XRRModeInfo* modeInfo(RRMode id) const {
        for (int i = 0; i < res->nmode; ++i)
            if (res->modes[i].id == id) return &res->modes[i];
        return nullptr;
    }

    // Pixel clock over pixels per frame: 148500000 / (2200 * 1125) gives 60 Hz. Zero totals give 0
    // instead of a division by zero.
    static double refresh(const XRRModeInfo& m) {
        double v = double(m.vTotal);
        if (m.modeFlags & RR_DoubleScan) v *= 2;
        if (m.modeFlags & RR_Interlace) v /= 2;
        return m.hTotal && v > 0 ? double(m.dotClock) / (double(m.hTotal) * v) : 0;
    }

    // The output's mode of that size; the asked refresh rate when given, else the
    // preferred or the first one.
    RRMode find(const forms::DisplayMode& want) const {
        int depth = DefaultDepth(dpy, DefaultScreen(dpy));
        // The depth is matched, not changed: 0 accepts the current one, and 32 also passes on a
        // 24-bit screen, while 16 there finds no mode.
        if (want.bitsPerPixel > 0 && want.bitsPerPixel != depth && !(want.bitsPerPixel == 32 && depth == 24))
            return 0;
        RRMode best = 0;
        for (int i = 0; i < output->nmode; ++i) {
            const XRRModeInfo* m = modeInfo(output->modes[i]);
            if (!m || int(m->width) != want.width || int(m->height) != want.height) continue;
            // The tolerance lets a request for 60 match a mode running at 59.94.
            if (want.frequency > 0 && std::abs(refresh(*m) - want.frequency) < 1.0) return m->id;
            if (!best) best = m->id;
        }
        // A rate the output lacks is not worth refusing a size it has.
        return best;
    }
};

}  // namespace

int test(const forms::DisplayMode& m) {
    Session s;
    int r = s.open();
    if (r != dc::Successful) return r;
    return s.find(m) ? dc::Successful : dc::BadMode;
}

int apply(const forms::DisplayMode& m) {
    Session s;
    int r = s.open();
    if (r != dc::Successful) return r;
    RRMode mode = s.find(m);
    if (!mode) return dc::BadMode;
    if (mode == s.crtc->mode) return dc::Successful;
    const XRRModeInfo* info = s.modeInfo(mode);
    // Modes are listed unrotated; turned by 90 degrees, 1920x1080 covers 1080x1920 of the screen.
    bool turned = s.crtc->rotation & (RR_Rotate_90 | RR_Rotate_270);
    int w = int(turned ? info->height : info->width), h = int(turned ? info->width : info->height);

    // The screen must hold every CRTC in use, this one with its new size.
    int needW = s.crtc->x + w, needH = s.crtc->y + h;
    for (int i = 0; i < s.res->ncrtc; ++i) {
        if (s.res->crtcs[i] == s.crtcId) continue;
        XRRCrtcInfo* other = XRRGetCrtcInfo(s.dpy, s.res, s.res->crtcs[i]);
        if (!other) continue;
        if (other->mode) {
            needW = std::max(needW, other->x + int(other->width));
            needH = std::max(needH, other->y + int(other->height));
        }
        XRRFreeCrtcInfo(other);
    }
    int screen = DefaultScreen(s.dpy);
    int curW = DisplayWidth(s.dpy, screen), curH = DisplayHeight(s.dpy, screen);
    int mmW = DisplayWidthMM(s.dpy, screen), mmH = DisplayHeightMM(s.dpy, screen);
    auto setSize = [&](int sw, int sh) {
        // Scales the millimetres with the pixels to keep the DPI: 508 mm at 1920 pixels becomes
        // 338 mm at 1280.
        int pw = curW > 0 ? std::max(1, mmW * sw / curW) : sw,
            ph = curH > 0 ? std::max(1, mmH * sh / curH) : sh;
        XRRSetScreenSize(s.dpy, s.root, sw, sh, pw, ph);
    };

    XGrabServer(s.dpy);
    // A CRTC must fit inside the screen, so growth comes before the mode change and shrinking
    // after it. From 1920x1080 to 1280x1440, the screen is first 1920x1440, then 1280x1440.
    if (needW > curW || needH > curH) setSize(std::max(needW, curW), std::max(needH, curH));
    Status st = XRRSetCrtcConfig(s.dpy, s.res, s.crtcId, CurrentTime, s.crtc->x, s.crtc->y, mode,
                                 s.crtc->rotation, s.crtc->outputs, s.crtc->noutput);
    if (st == RRSetConfigSuccess && (needW != curW || needH != curH)) setSize(needW, needH);
    XUngrabServer(s.dpy);
    // Size requests have no reply; the sync brings in their errors before lastXError is read.
    XSync(s.dpy, False);
    return st == RRSetConfigSuccess && lastXError == 0 ? dc::Successful : dc::Failed;
}

}  // namespace platform::qt::randr
