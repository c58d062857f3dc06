// selection_owner NAME: whether some X client owns the selection NAME on
// DISPLAY. Prints the owner's window id and exits 0, or exits 1 when there is
// no owner, 2 when the display cannot be used. The tests use it to see when a
// clipboard manager has taken CLIPBOARD_MANAGER.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: selection_owner NAME\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "selection_owner: cannot open the display\n");
        xcb_disconnect(connection);
        return 2;
    }
    int status = 2;
    const auto length = static_cast<std::uint16_t>(std::strlen(argv[1]));
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, argv[1]), nullptr);
    if (atom != nullptr) {
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
        if (owner != nullptr) {
            status = owner->owner == XCB_NONE ? 1 : 0;
            if (status == 0)
                std::printf("0x%x\n", owner->owner);
            std::free(owner);
        }
        std::free(atom);
    }
    xcb_disconnect(connection);
    return status;
}
