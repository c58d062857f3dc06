// clear_selection NAME: leaves the selection NAME on DISPLAY without an
// owner, as a program does that clears the clipboard before it copies, and
// exits 0 once the server has done it (2 when it could not). The server then
// sends the old owner a SelectionClear, and no new owner's window appears
// for that owner to see.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: clear_selection NAME\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    int status = 2;
    if (xcb_connection_has_error(connection) == 0) {
        const auto length = static_cast<std::uint16_t>(std::strlen(argv[1]));
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, length, argv[1]), nullptr);
        if (atom != nullptr) {
            xcb_set_selection_owner(connection, XCB_NONE, atom->atom, XCB_CURRENT_TIME);
            // Answered only after the server has handled the request before it.
            xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
                connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
            if (owner != nullptr && owner->owner == XCB_NONE) {
                status = 0;
            }
            std::free(owner);
            std::free(atom);
        }
    }
    if (status != 0) {
        std::fprintf(stderr, "clear_selection: could not clear %s\n", argv[1]);
    }
    xcb_disconnect(connection);
    return status;
}
