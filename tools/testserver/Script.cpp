/*
 * Implements a small line-based language that plays the server's side of a connection.
 * parseScript() turns the text into steps and checks what it can beforehand; runScript() carries
 * them out in order on a Peer until one fails, closes the connection or hands over with "serve".
 * buildBody() and matchBody() share one notation of type:value fields, the first to write a
 * message and the second to check one. The functions at the end produce scripts in this language
 * as text, so their output has to go through parseScript() too.
 */
#include "testserver/Script.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "host/Codec.h"
#include "host/Crypto.h"
#include "host/Types.h"
#include "testserver/World.h"

namespace testserver {
namespace {

constexpr int kSecondAddress = -26;
constexpr int kChallenge = -37;

// The whole text must be a decimal number, with a minus sign allowed: "-29" works, while "5a",
// "+5" and an empty text give nullopt.
std::optional<int64_t> toInt(std::string_view s) {
    int64_t v = 0;
    if (s.empty()) return std::nullopt;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}


// "@path" stands for the contents of that file, anything else is hex. The file is read on each
// call, so for a send step it has to be there both when the script is parsed and when it runs.
std::optional<ByteVec> bytesValue(std::string_view v) {
    if (!v.empty() && v[0] == '@') {
        std::ifstream in(std::string(v.substr(1)), std::ios::binary);
        if (!in) return std::nullopt;
        return ByteVec(std::istreambuf_iterator<char>(in), {});
    }
    return fromHex(v);
}

// Signedness matters for reading alone: matchBody() passes it on, while buildBody() picks its
// writer by the size.
struct Width {
    int bytes;
    bool isSigned;
};

std::optional<Width> widthOf(std::string_view type) {
    if (type == "b") return Width{1, true};
    if (type == "ub") return Width{1, false};
    if (type == "s") return Width{2, true};
    if (type == "us") return Width{2, false};
    if (type == "i") return Width{4, true};
    if (type == "l") return Width{8, true};
    return std::nullopt;
}

}  // namespace

// Quotes may open in the middle of a token and are dropped, so u:"a b" becomes the one token u:a
// b, and "" gives an empty token. A quote left open runs to the end of the line.
std::vector<std::string> tokenize(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string tok;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            if (line[i] == '"') {
                ++i;
                while (i < line.size() && line[i] != '"') {
                    // A backslash within quotes takes the next character as it is: \" gives a
                    // quote, and \n gives the letter n.
                    if (line[i] == '\\' && i + 1 < line.size()) ++i;
                    tok.push_back(line[i++]);
                }
                if (i < line.size()) ++i;  // closing quote
            } else {
                tok.push_back(line[i++]);
            }
        }
        out.push_back(std::move(tok));
    }
    return out;
}

// Besides the step names, this checks the command number of send, expect and await, and the fields
// of send. Mistakes in the fields of expect and in the arguments of other steps show up when the
// step runs.
std::optional<std::vector<Step>> parseScript(std::string_view text, std::string* error) {
    static const char* kOps[] = {"send", "expect", "await", "expectNone", "key", "challenge", "second", "raw",
                                 "chunk", "coalesce", "sleep", "close", "state", "serve"};
    std::vector<Step> steps;
    std::istringstream in{std::string(text)};
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments count too, so that the number in a message matches the line in
        // the text.
        ++n;
        auto toks = tokenize(line);
        // A first token made of empty quotes is an empty string; reading its first character is
        // still allowed and yields the null character, so the line goes on to be refused as an
        // unknown step.
        if (toks.empty() || toks[0][0] == '#') continue;
        bool known = false;
        for (const char* op : kOps) known = known || toks[0] == op;
        if (!known) {
            if (error) *error = "line " + std::to_string(n) + ": unknown step " + toks[0];
            return std::nullopt;
        }
        Step s{n, toks[0], {toks.begin() + 1, toks.end()}};
        // runScript() dereferences the number in args[0] without a test and relies on this check.
        if ((s.op == "send" || s.op == "expect" || s.op == "await") && (s.args.empty() || !toInt(s.args[0]))) {
            if (error) *error = "line " + std::to_string(n) + ": " + s.op + " needs a command";
            return std::nullopt;
        }
        if (s.op == "send") {
            std::string why;
            // The body is built for its error message alone and thrown away; runScript() builds it
            // again when it sends.
            if (!buildBody(s.args, 1, &why)) {
                if (error) *error = "line " + std::to_string(n) + ": " + why;
                return std::nullopt;
            }
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

// Appends the fields in their order, beginning at index from, because index 0 holds the command.
// The first bad field ends the work with nullopt, and no partial body is returned.
std::optional<ByteVec> buildBody(const std::vector<std::string>& fields, size_t from, std::string* error) {
    Body body;
    for (size_t k = from; k < fields.size(); ++k) {
        const std::string& f = fields[k];
        const size_t colon = f.find(':');
        if (colon == std::string::npos) {
            // A bare number right after the command is its sub-command byte.
            const auto sub = toInt(f);
            // A bare number is accepted in the first place alone: "send -29 0 b:5" writes the
            // bytes 0 and 5, but "send -29 b:5 0" is refused.
            if (k == from && sub) {
                body.i8(int(*sub));
                continue;
            }
            if (error) *error = "bad field " + f;
            return std::nullopt;
        }
        const std::string type = f.substr(0, colon);
        const std::string value = f.substr(colon + 1);
        if (auto w = widthOf(type)) {
            const auto v = toInt(value);
            if (!v) {
                if (error) *error = "bad number " + f;
                return std::nullopt;
            }
            if (w->bytes == 1) body.i8(int(*v));
            if (w->bytes == 2) body.i16(int(*v));
            if (w->bytes == 4) body.i32(*v);
            if (w->bytes == 8) body.i64(*v);
        } else if (type == "B") {
            body.flag(value == "1" || value == "true");
        } else if (type == "u") {
            body.utf(value);
        } else if (type == "t") {
            // The shift is drawn anew from 0 to 31999 on each call, so matchBody() compares the
            // decoded text and not the bytes.
            body.shifted(value, int(host::randomU32() % 32000));
        } else if (type == "x" || type == "n") {
            const auto b = type == "x" ? fromHex(value) : bytesValue(value);
            if (!b) {
                if (error) *error = "bad bytes " + f;
                return std::nullopt;
            }
            if (type == "x") body.raw(*b);
            else body.bytes32(*b);
        } else {
            if (error) *error = "unknown field type " + f;
            return std::nullopt;
        }
    }
    return body.bytes;
}

// Returns an empty string for a match and otherwise the reason. The fields are read from the body
// one after another, and the body has to end with the last field. shown collects the decoded
// fields as it goes, so after a mismatch it still holds those before the failing one.
std::string matchBody(const ByteVec& bytes, const std::vector<std::string>& fields, size_t from, std::string* shown) {
    BodyReader r(bytes);
    const auto show = [shown](const std::string& text) {
        if (shown) *shown += " " + text;
    };
    for (size_t k = from; k < fields.size(); ++k) {
        const std::string& f = fields[k];
        // The rest of the body is accepted unread, so fields written after the dots have no
        // effect.
        if (f == "...") return "";
        const size_t colon = f.find(':');
        if (colon == std::string::npos) {
            const auto sub = toInt(f);
            const auto got = r.sized(1, true);
            if (k != from || !sub) return "bad field " + f;
            // The byte is read as signed, so the script's number is cast the same way: 200 becomes
            // -56 on both sides.
            if (!got || *got != int8_t(*sub)) return "sub-command differs from " + f;
            show(std::to_string(*got));
            continue;
        }
        const std::string type = f.substr(0, colon);
        const std::string value = f.substr(colon + 1);
        const bool any = value == "*";
        if (auto w = widthOf(type)) {
            const auto got = r.sized(w->bytes, w->isSigned);
            if (!got) return "body ends before " + f;
            // A value that is no number gives an empty optional, which equals nothing and so
            // counts as a difference. The range follows the type: a byte of 0xC8 matches ub:200 or
            // b:-56, but not b:200.
            if (!any && toInt(value) != *got) return f + " got " + std::to_string(*got);
            show(type + ":" + std::to_string(*got));
        } else if (type == "B") {
            const auto got = r.sized(1, true);
            if (!got) return "body ends before " + f;
            // Any positive byte counts as true; zero and negative ones count as false.
            if (!any && (*got > 0) != (value == "1" || value == "true")) return f + " got " + std::to_string(*got);
            show("B:" + std::to_string(*got));
        } else if (type == "u" || type == "t") {
            const auto got = type == "u" ? r.utf() : r.shifted();
            if (!got) return "bad text for " + f;
            // Shifted texts may be secrets (log-in fields): never echo what arrived.
            if (!any && *got != value) return type == "u" ? f + " got \"" + *got + "\"" : f + " differs";
            show(type == "u" ? "u:\"" + *got + "\"" : std::string("t:<hidden>"));
        } else if (type == "x") {
            if (any) {
                show("x:<" + std::to_string(r.left()) + " bytes>");
                // The wildcard takes all that is left, so it belongs at the end: a later field
                // would find no bytes.
                r.take(r.left());
                continue;
            }
            const auto want = fromHex(value);
            if (!want) return "bad hex " + f;
            // Raw bytes carry no length of their own, so the script's value decides how many are
            // read. For "n" the length comes from the body instead.
            const auto got = r.take(want->size());
            if (!got || *got != *want) return f + " differs";
            show(f);
        } else if (type == "n") {
            const auto got = r.bytes32();
            if (!got) return "bad bytes32 for " + f;
            if (!any) {
                const auto want = bytesValue(value);
                if (!want || *got != *want) return f + " differs";
            }
            show("n:<" + std::to_string(got->size()) + " bytes>");
        } else {
            return "unknown field type " + f;
        }
    }
    if (r.left() != 0) return std::to_string(r.left()) + " bytes left over";
    return "";
}

// Runs the steps on the calling thread. The result tells how the script ended: a failure with its
// line, closed, serve, or simply the last step done. The text of a challenge sent on the way stays
// in the result in each of these cases, because all returns give back the same res.
ScriptResult runScript(const std::vector<Step>& steps, Peer& peer, int expectTimeoutMs,
                       const std::function<void(const std::string&)>& log) {
    ScriptResult res;
    auto failAt = [&](const Step& s, const std::string& why) {
        res.ok = false;
        res.failure = "line " + std::to_string(s.line) + " (" + s.op + "): " + why;
        return res;
    };
    for (const Step& s : steps) {
        const auto& a = s.args;
        if (s.op == "send") {
            const auto body = buildBody(a, 1, nullptr);
            if (!body || !peer.sendFrame(int(*toInt(a[0])), *body)) return failAt(s, "send failed");
            // The frame in decoded form; shifted texts may be log-in fields and stay hidden.
            std::string shown;
            for (const std::string& f : a) shown += " " + (f.rfind("t:", 0) == 0 ? std::string("t:<hidden>") : f);
            log(">" + shown + " (" + std::to_string(body->size()) + " bytes)");
        } else if (s.op == "expect") {
            const auto f = peer.nextFrame(expectTimeoutMs);
            if (!f) return failAt(s, "no frame arrived");
            // "expect" takes the very next frame and fails if it is another one; "await" is the
            // step that passes over others.
            if (f->cmd != int(*toInt(a[0]))) return failAt(s, "got command " + std::to_string(f->cmd));
            std::string shown;
            const std::string why = matchBody(f->body, a, 1, &shown);
            if (!why.empty()) return failAt(s, why);
            log("< " + a[0] + shown + " as expected at line " + std::to_string(s.line));
        } else if (s.op == "await") {
            // The deadline covers the whole step, and skipped frames don't extend it: with 5000
            // ms, a wrong frame after 3000 ms leaves 2000 ms for the right one.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(expectTimeoutMs);
            int skipped = 0;
            std::string shown;
            for (;;) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
                const auto f = left.count() > 0 ? peer.nextFrame(int(left.count())) : std::nullopt;
                if (!f) return failAt(s, "no matching frame arrived (" + std::to_string(skipped) + " skipped)");
                // The body has to match as well, so a frame with the awaited command but other
                // contents is skipped like any other.
                if (f->cmd == int(*toInt(a[0])) && matchBody(f->body, a, 1, &shown).empty()) break;
                // matchBody() may have added fields before it failed; without this they would
                // appear in the log line of the frame that finally matches.
                shown.clear();
                ++skipped;
                log("< " + std::to_string(f->cmd) + " (" + std::to_string(f->body.size()) + " bytes) skipped while awaiting " +
                    a[0]);
                // The frame goes to the peer instead of being lost. The move comes last because
                // the log line above still reads the frame.
                peer.skipped(std::move(*f));
            }
            log("< " + a[0] + shown + " as awaited at line " + std::to_string(s.line));
        } else if (s.op == "expectNone") {
            // Without an argument the connection has to stay quiet for 200 ms. A frame that does
            // arrive is used up and fails the step.
            const auto ms = a.empty() ? std::optional<int64_t>(200) : toInt(a[0]);
            if (!ms) return failAt(s, "bad time");
            if (auto f = peer.nextFrame(int(*ms))) return failAt(s, "got command " + std::to_string(f->cmd));
        } else if (s.op == "key") {
            const auto key = a.empty() ? std::nullopt : fromHex(a[0]);
            if (!key || key->empty() || key->size() > 255) return failAt(s, "bad key");
            if (!peer.sendKey(*key)) return failAt(s, "send failed");
            log("> KEY");
        } else if (s.op == "challenge") {
            if (a.size() < 3) return failAt(s, "needs text, key and iv");
            const auto key = fromHex(a[1]);
            const auto iv = fromHex(a[2]);
            if (!key || !iv) return failAt(s, "bad hex");
            const auto cipher = host::aesCbcEncrypt(
                *key, *iv, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(a[0].data()), a[0].size()));
            if (!cipher) return failAt(s, "encryption failed");
            Body b;
            // The frame carries the encrypted text together with its key and iv, each in base64.
            // The plain text goes into the result, for whoever has to compare the client's answer
            // with it.
            b.utf(host::base64Encode(*cipher)).utf(host::base64Encode(*key)).utf(host::base64Encode(*iv));
            if (!peer.sendFrame(kChallenge, b.bytes)) return failAt(s, "send failed");
            res.challenge = a[0];
            log("> CHALLENGE");
        } else if (s.op == "second") {
            // Without an argument the peer supplies the port.
            const auto port = a.empty() ? std::optional<int64_t>(peer.secondPort()) : toInt(a[0]);
            if (!port) return failAt(s, "bad port");
            Body b;
            b.utf("127.0.0.1").i32(*port);
            if (!peer.sendFrame(kSecondAddress, b.bytes)) return failAt(s, "send failed");
            log("> SECOND_ADDRESS " + std::to_string(*port));
        } else if (s.op == "raw") {
            const auto bytes = a.empty() ? std::nullopt : fromHex(a[0]);
            if (!bytes || !peer.sendRaw(*bytes)) return failAt(s, "raw failed");
            log("> raw " + std::to_string(bytes->size()) + " bytes");
        } else if (s.op == "chunk") {
            const auto n = a.empty() ? std::nullopt : toInt(a[0]);
            if (!n || *n < 0) return failAt(s, "bad size");
            peer.setChunk(size_t(*n));
        } else if (s.op == "coalesce") {
            // Anything but "on", a missing argument included, switches it off.
            peer.setCoalesce(!a.empty() && a[0] == "on");
        } else if (s.op == "sleep") {
            const auto ms = a.empty() ? std::nullopt : toInt(a[0]);
            if (!ms) return failAt(s, "bad time");
            std::this_thread::sleep_for(std::chrono::milliseconds(*ms));
        } else if (s.op == "close") {
            peer.closeConnection();
            log("closed by the script");
            res.closed = true;
            return res;
        } else if (s.op == "state") {
            log("state " + (a.empty() ? std::string() : a[0]));
        } else if (s.op == "serve") {
            // The caller has to take over from here; steps written after "serve" are not run, just
            // as those after "close".
            res.serve = true;
            return res;
        }
    }
    return res;
}

// The four data sets of the log-in road: the data set at version 5, the others at 1. Their
// entries are small fixed bytes (the readers of their tables belong to the subsystems that own them).
std::string dataSetScript() {
    // Data set 0 at version 5, the others at 1; the entries come from the world's parts.
    static constexpr int kVersions[4] = {5, 1, 1, 1};
    std::string s;
    for (int set = 0; set < 4; ++set) {
        // Each set becomes one send line: its number, its version, the count of entries and then a
        // name and bytes for each. The count is a single unsigned byte, so a set may hold at most
        // 255 entries. Names are written without quotes and therefore must not contain spaces or
        // quotes.
        const auto entries = World::dataSet(set);
        s += "send -87 b:" + std::to_string(set) + " b:" + std::to_string(kVersions[set]) + " ub:" +
             std::to_string(entries.size());
        for (const auto& e : entries) s += " u:" + e.name + " n:" + toHex(e.bytes);
        s += "\n";
    }
    return s;
}

std::string characterListScript() {
    // The leading 2 is the number of characters and has to match the entries after it. Each has
    // the fields that LoginService::sendCharacters() writes: id, name, head, body, leg and power.
    // The second name needs its quotes because of the spaces.
    return "send 0 b:2 i:101 u:Quelvar s:64 s:1 s:2 l:1500000 i:102 u:\"Mộc Lãng Sa\" s:9 s:12 s:13 l:0\n";
}

namespace {

// The log-in road: key and challenge, the login (with the client token first), the login reply
// with the four data versions, the data sets (sent when the client asks for them, or pushed
// right after the reply), the challenge answer, the character list and the selection.
std::string loginRoad(const std::string& keyAndChallenge, bool push) {
    std::string s = keyAndChallenge;
    s += "state login\n"
         "await -29 t:* b:0 t:* t:* t:* b:*\n"
         "send -29 0 b:5 b:1 b:1 b:1\n"
         "state data\n";
    // With push the data sets follow the login reply at once. Otherwise the script waits for the
    // request, which must have an empty body: "await -87" lists no fields, and matchBody() counts
    // leftover bytes as a mismatch.
    if (push) {
        s += dataSetScript();
    } else {
        s += "await -87\n" + dataSetScript();
    }
    // The text awaited here has to equal the one in the challenge step of builtInScenario().
    // Frames before the answer are skipped, whereas the selection after the list is an "expect"
    // and must be the next frame to arrive.
    s += "state answer\n"
         "await -38 b:0 t:\"ambrel challenge\"\n" +
         characterListScript() +
         "state select\n"
         "expect -38 i:*\n"
         "state selected\n";
    return s;
}

// A small picture as PNG bytes in hex: w x h pixels of one colour.
std::string pngHex(int w, int h, host::Rgba8 colour) {
    host::PixelBuffer px(w, h);
    for (auto& p : px.px) p = colour;
    const auto png = host::encodePng(px);
    // If the encoding fails, the text is empty and the image message goes out with no picture
    // bytes.
    return png ? toHex(*png) : std::string();
}

// The image messages: a named image, the small-image announcement, three small images (one that
// is no picture, one beyond the announced count) and the image-source list.
std::string imageSteps() {
    const std::string red = pngHex(4, 2, {255, 0, 0, 255});
    const std::string green = pngHex(3, 3, {0, 255, 0, 255});
    return "send 66 u:Skills_1_2_0 b:3 n:" + red + "\n"
           "send -10 s:3 x:0a0b0c\n"
           "send -67 i:1 n:" + green + "\n"
           "send -67 i:2 n:0badc0de\n"
           "send -67 i:7 n:" + green + "\n"
           "send -111 s:2 u:src_a b:1 u:src_b b:2\n";
}

}  // namespace

// A scenario is a pair of scripts, the first for the game connection and the other for the second
// one; "default" and "second_session" are the two that fill both. An unknown name gives nullopt.
std::optional<Scenario> builtInScenario(std::string_view name, int secondPort) {
    const std::string key = "key 5a3c91e07f12b4d8\n";
    const std::string challenge = "challenge \"ambrel challenge\" 000102030405060708090a0b0c0d0e0f "
                                  "f0e1d2c3b4a5968778695a4b3c2d1e0f\n";
    if (name.empty() || name == "default") return Scenario{key + challenge + "serve\n", "key 0f1e2d3c\n"};
    if (name == "disconnect_mid_frame") {
        // One whole notice list, then a frame that promises 16 bytes and ends after 3.
        return Scenario{key + challenge + "send 75 s:1 u:\"a\" u:\"b\"\nraw 4b0010010203\nclose\n", ""};
    }
    if (name == "hold_flag") {
        // The hundred notices are sent between "coalesce on" and "coalesce off", and each carries
        // its number from 1 to 100, so a lost or misplaced one can be told from the rest.
        std::string s = key + "coalesce on\n";
        for (int i = 1; i <= 100; ++i) s += "send 75 s:" + std::to_string(i) + " u:\"tin " + std::to_string(i) + "\" u:\"\"\n";
        s += "coalesce off\n";
        return Scenario{s, ""};
    }
    if (name == "images") return Scenario{key + challenge + "state images\n" + imageSteps() + "state sent\n", ""};
    // The server opens the old registration screen in its example mode (42: i8 mode).
    if (name == "old_registration") return Scenario{key + challenge + "send 42 b:1\n", ""};
    if (name == "login_road" || name == "login_road_push") return Scenario{loginRoad(key + challenge, name == "login_road_push"), ""};
    if (name == "second_session") {
        // The port is written into the script as a number, so this step does not ask the peer for
        // it.
        return Scenario{key + challenge + "second " + std::to_string(secondPort) + "\n",
                        "key 0f1e2d3c\nsend 75 s:2 u:\"second\" u:\"\"\n"};
    }
    return std::nullopt;
}

}  // namespace testserver
