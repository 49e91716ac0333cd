/*
 * Asks the X server, through Xkb named indicators, which lock lights are lit, one query per name.
 */
#include "app/lock_indicators.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>

namespace {

bool IndicatorOn(Display* display, const char* name)
{
    Bool on = False;
    // The True flag only looks up an existing atom, so an unknown indicator name reads as off.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) return false;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
    return on;
}

}  // namespace

std::optional<LockStates> QueryLockStates()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display()) return std::nullopt;
    Display* display = x11->display();
    return LockStates{IndicatorOn(display, "Caps Lock"), IndicatorOn(display, "Num Lock"),
                      IndicatorOn(display, "Scroll Lock")};
}
