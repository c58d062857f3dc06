// paste_owner MODE SELECTION TEXT COUNT [PREFIX]: an X11 program that holds
// the selection (CLIPBOARD or PRIMARY) and serves PREFIX followed by TEXT
// repeated COUNT times the way MODE says, as the programs a user pastes from
// behave at their worst, or label their texts:
//
//   silent    takes the selection and never answers a request
//   endless   offers UTF8_STRING and sends its pieces (INCR) without end
//   sized     offers UTF8_STRING, always in pieces, the size announced in the
//             INCR property as a toolkit owner does
//   mime      offers only text/plain;charset=utf-8
//   latin1    offers only STRING: the text in Latin-1
//   text      offers only TEXT, answered as UTF8_STRING
//   text-latin1  offers only TEXT, answered as STRING: the text in Latin-1
//   string-utf8  offers only STRING, answered as UTF8_STRING: the text in UTF-8
//   compound  offers only TEXT, answered as COMPOUND_TEXT: ASCII, Latin-1 and
//             Cyrillic letters, each set chosen by its escape sequence
//   targets   lists 200,000 atoms that do not exist before UTF8_STRING
//
// A text above 256 KiB goes in pieces of 64 KiB, with no size announced
// (as xclip sends them). Prints "ready" once it owns the selection. Each
// line "take" on standard input takes the selection again, from the same
// window with a new time, and prints "taken". It runs until it is ended by
// a signal.

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace {

constexpr std::size_t kDirectLimit = 256 * 1024;
constexpr std::size_t kPiece = 64 * 1024;
constexpr std::uint32_t kBogusAtoms = 200000;

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// UTF-8 to Latin-1, for characters up to U+00FF; others become '?'.
std::string Latin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else if ((byte & 0xE0) == 0xC0 && i + 1 < utf8.size() && byte <= 0xC3) {
            out += static_cast<char>(((byte & 0x03) << 6) | (utf8[++i] & 0x3F));
        } else {
            out += '?';
            while (i + 1 < utf8.size() && (utf8[i + 1] & 0xC0) == 0x80) {
                ++i;
            }
        }
    }
    return out;
}

// UTF-8 to COMPOUND_TEXT, for ASCII, Latin-1 and the Cyrillic letters
// U+0410..U+044F (ISO 8859-5); others become '?'. The right half starts as
// Latin-1 and is switched by ESC - A (Latin-1) and ESC - L (ISO 8859-5).
std::string CompoundText(const std::string& utf8) {
    std::string out;
    char half = 'A';
    const auto use = [&out, &half](char set) {
        if (half != set) {
            out += "\x1b-";
            out += set;
            half = set;
        }
    };
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            continue;
        }
        std::uint32_t point = 0;
        if ((byte & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            point = ((byte & 0x1FU) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3FU);
        } else {
            while (i + 1 < utf8.size() && (utf8[i + 1] & 0xC0) == 0x80) {
                ++i;
            }
        }
        if (point >= 0xA0 && point <= 0xFF) {
            use('A');
            out += static_cast<char>(point);
        } else if (point >= 0x410 && point <= 0x44F) {
            use('L');
            out += static_cast<char>(point - 0x360);
        } else {
            out += '?';
        }
    }
    // Back to the starting state, so that pieces join.
    use('A');
    return out;
}

struct Transfer {
    xcb_atom_t type;
    std::size_t sent;
    bool finished;  // the empty last piece is written
};

class Owner {
public:
    Owner(xcb_connection_t* connection, std::string mode, xcb_atom_t selection, std::string text)
        : connection(connection),
          mode(std::move(mode)),
          selection(selection),
          text(std::move(text)) {
        incremental = Atom(connection, "INCR");
        targets = Atom(connection, "TARGETS");
        utf8 = Atom(connection, "UTF8_STRING");
        compound = Atom(connection, "COMPOUND_TEXT");
        if (this->mode == "mime") {
            offered = Atom(connection, "text/plain;charset=utf-8");
        } else if (this->mode == "latin1" || this->mode == "string-utf8") {
            offered = XCB_ATOM_STRING;
        } else if (this->mode == "text" || this->mode == "text-latin1" ||
                   this->mode == "compound") {
            offered = Atom(connection, "TEXT");
        } else {
            offered = utf8;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        // Lets a TARGETS list of 800 KB go in one request.
        xcb_get_maximum_request_length(connection);
    }

    bool Take() {
        xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr);
        const bool taken = reply != nullptr && reply->owner == window;
        std::free(reply);
        return taken;
    }

    void Handle(const xcb_generic_event_t& event) {
        switch (event.response_type & 0x7F) {
        case XCB_SELECTION_REQUEST:
            Request(reinterpret_cast<const xcb_selection_request_event_t&>(event));
            break;
        case XCB_PROPERTY_NOTIFY:
            Deleted(reinterpret_cast<const xcb_property_notify_event_t&>(event));
            break;
        default:
            break;
        }
    }

private:
    void Request(const xcb_selection_request_event_t& request) {
        if (mode == "silent") {
            return;
        }
        xcb_atom_t answered = request.property == XCB_ATOM_NONE ? request.target : request.property;
        if (request.target == targets) {
            List(request.requestor, answered);
        } else if (request.target == offered || (mode == "targets" && request.target == utf8)) {
            const bool pieces = mode == "endless" || mode == "sized" || text.size() > kDirectLimit;
            const xcb_atom_t type = mode == "text" || mode == "string-utf8" ? utf8
                                    : mode == "text-latin1"                  ? xcb_atom_t{XCB_ATOM_STRING}
                                    : mode == "compound"                     ? compound
                                                                             : offered;
            if (pieces) {
                const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK,
                                             &events);
                const auto size = static_cast<std::uint32_t>(text.size());
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, answered,
                                    incremental, 32, mode == "sized" ? 1 : 0, &size);
                transfers[{request.requestor, answered}] = Transfer{type, 0, false};
            } else {
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, answered,
                                    type, 8, static_cast<std::uint32_t>(text.size()), text.data());
            }
        } else {
            answered = XCB_ATOM_NONE;
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = answered;
        xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(connection);
    }

    void List(xcb_window_t requestor, xcb_atom_t property) {
        std::vector<xcb_atom_t> list{targets};
        if (mode == "targets") {
            for (std::uint32_t i = 0; i < kBogusAtoms; ++i) {
                list.push_back(0x10000000 + i);
            }
            list.push_back(utf8);
        } else {
            list.push_back(offered);
        }
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM,
                            32, static_cast<std::uint32_t>(list.size()), list.data());
    }

    // The requestor took a piece: the next one, the empty last one, or the
    // transfer's end.
    void Deleted(const xcb_property_notify_event_t& change) {
        const auto found = transfers.find({change.window, change.atom});
        if (change.state != XCB_PROPERTY_DELETE || found == transfers.end()) {
            return;
        }
        Transfer& transfer = found->second;
        if (transfer.finished) {
            transfers.erase(found);
            return;
        }
        std::size_t length = 0;
        const char* piece = nullptr;
        std::string endless;
        if (mode == "endless") {
            while (endless.size() < kPiece) {
                endless += text;
            }
            piece = endless.data();
            length = endless.size();
        } else {
            length = std::min(kPiece, text.size() - transfer.sent);
            piece = text.data() + transfer.sent;
            transfer.sent += length;
            transfer.finished = length == 0;
        }
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, change.window, change.atom,
                            transfer.type, 8, static_cast<std::uint32_t>(length), piece);
        xcb_flush(connection);
    }

    xcb_connection_t* connection;
    std::string mode;
    xcb_atom_t selection;
    std::string text;
    xcb_atom_t incremental = XCB_ATOM_NONE;
    xcb_atom_t targets = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
    xcb_atom_t compound = XCB_ATOM_NONE;
    xcb_atom_t offered = XCB_ATOM_NONE;
    xcb_window_t window = XCB_WINDOW_NONE;
    std::map<std::pair<xcb_window_t, xcb_atom_t>, Transfer> transfers;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: paste_owner MODE SELECTION TEXT COUNT [PREFIX]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "paste_owner: cannot open the display\n");
        return 2;
    }
    // TEXT repeated COUNT times, by doubling: 50 million appends of one
    // character take seconds under the sanitizers.
    const std::string_view mode = argv[1];
    const auto encoded = [mode](const std::string& utf8) {
        return mode == "latin1" || mode == "text-latin1" ? Latin1(utf8)
               : mode == "compound"                      ? CompoundText(utf8)
                                                         : utf8;
    };
    const std::string unit = encoded(argv[3]);
    const auto count = static_cast<std::size_t>(std::max(std::strtol(argv[4], nullptr, 10), 0L));
    std::string text;
    text.reserve(unit.size() * count);
    for (std::size_t bit = std::size_t{1} << 40; bit != 0; bit >>= 1) {
        text += text;
        if ((count & bit) != 0) {
            text += unit;
        }
    }
    if (argc == 6) {
        text.insert(0, encoded(argv[5]));
    }
    Owner owner(connection, argv[1], Atom(connection, argv[2]), std::move(text));
    if (!owner.Take()) {
        std::fprintf(stderr, "paste_owner: could not take %s\n", argv[2]);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    std::string command;
    bool commands = true;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            owner.Handle(*event);
            std::free(event);
        }
        if (xcb_connection_has_error(connection) != 0) {
            return 1;
        }
        pollfd ready[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {0, POLLIN, 0}};
        if (::poll(ready, commands ? 2 : 1, -1) < 0) {
            continue;
        }
        if (commands && (ready[1].revents & (POLLIN | POLLHUP)) != 0) {
            char byte = 0;
            if (::read(0, &byte, 1) != 1) {
                commands = false;
                continue;
            }
            if (byte != '\n') {
                command += byte;
            } else if (std::exchange(command, {}) == "take") {
                std::printf(owner.Take() ? "taken\n" : "lost\n");
                std::fflush(stdout);
            }
        }
    }
}
