#include "platform/qt/Desktop.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace qtview {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

// A reply of the X server, null when the request failed (a window gone meanwhile): the error is
// taken here, so that it never reaches the program's own handling of the window system's errors.
template <class T> Reply<T> Answer(T* reply, xcb_generic_error_t* error) {
    std::free(error);
    return Reply<T>(reply);
}

xcb_atom_t AtomNamed(xcb_connection_t* x, const char* name) {
    xcb_generic_error_t* error = nullptr;
    const auto reply = Answer(
        xcb_intern_atom_reply(
            x, xcb_intern_atom(x, 1, static_cast<std::uint16_t>(std::strlen(name)), name), &error),
        error);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The first value (a window or an atom) of a property of `window`, 0 without one.
std::uint32_t FirstValue(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property,
                         xcb_atom_t type) {
    if (property == XCB_ATOM_NONE) {
        return 0;
    }
    xcb_generic_error_t* error = nullptr;
    const auto reply = Answer(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, property, type, 0, 1), &error),
        error);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
        return 0;
    }
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

bool IsProgramsOwn(xcb_window_t window) {
    for (const QWindow* own : QGuiApplication::allWindows()) {
        if (own->handle() != nullptr && own->winId() == window) {
            return true;
        }
    }
    return false;
}

// Whether `window` is on the screen (a window the program has just closed is gone).
bool Viewable(xcb_connection_t* x, xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    const auto reply = Answer(
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), &error), error);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

bool OtherProgramActive() {
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    xcb_connection_t* x = x11 != nullptr ? x11->connection() : nullptr;
    if (x == nullptr) {
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_window_t active =
        FirstValue(x, root, AtomNamed(x, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (active == XCB_WINDOW_NONE || IsProgramsOwn(active) || !Viewable(x, active)) {
        return false;
    }
    const xcb_atom_t desktop = AtomNamed(x, "_NET_WM_WINDOW_TYPE_DESKTOP");
    return desktop == XCB_ATOM_NONE ||
           FirstValue(x, active, AtomNamed(x, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM) != desktop;
}

} // namespace qtview
