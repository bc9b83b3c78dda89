/*
 * Names the command byte that opens a frame and settles, from that byte alone, how wide the
 * frame's length field is. FrameCodec asks longLength and maxPayload both when it writes and when
 * it reads, so the two ends of a connection must agree on the list of long commands. The nested
 * structs hold codes of a second level, whose numbers overlap the top-level ones and have a
 * meaning only under their own command. Everything is a compile-time constant, so there is no
 * state and no order of calls.
 */
#pragma once
// The command codes of the network messages: one table of named signed 8-bit codes. Several names
// share a value where a request and its reply, or two meanings, use one code. Codes marked
// "provisional" were chosen by this client and its test server; they may be renamed, never reused.
#include <cstdint>

// The sign is part of a code: 25 is CHAR_HIDE and -25 is NOTICE. On the wire the code is one
// unsigned byte, so KEY, -27, is 0xE5 before the rolling key is applied, and the decoder casts it
// back. New codes must lie in -128..127: 200 would wrap to -56, which is CLAN_MEMBER_COMMAND.
struct Cmd {
    // --- Session level, consumed by the session reader (provisional) ---
    static constexpr int8_t KEY = -27;
    // The answer does not come back under this code but under -38, CHALLENGE_ANSWER.
    static constexpr int8_t CHALLENGE = -37;
    static constexpr int8_t SECOND_ADDRESS = -26;

    // --- Log-in road and account ---
    static constexpr int8_t NOT_LOGIN = -29;  // login, register, client information (and their replies)
    // newNotLoginMessage writes this byte after the client token, or as the very first field when
    // the token is empty, so its offset in the payload is not fixed.
    struct NotLogin {
        static constexpr int8_t LOGIN = 0;
        static constexpr int8_t REGISTER = 1;
        static constexpr int8_t CLIENT_INFO = 2;
    };
    // sendDeviceTextOn sends one shifted text record under this code, and no frame at all when the
    // text is missing or empty.
    static constexpr int8_t DEVICE_TEXT = 126;
    static constexpr int8_t CREATE_GUEST = -101;
    // This request and SELECT_CHARACTER share -38, so only the payload tells them apart. A rule
    // that looks at the command alone, such as longLength or carriesProof, treats both alike.
    static constexpr int8_t CHALLENGE_ANSWER = -38;  // i8 0, text
    static constexpr int8_t SELECT_CHARACTER = -38;  // i32 charId
    // As the request shares its value with the bulk reply, it has the three-byte length too:
    // without fields it would be A9 00 00 00 before the key.
    static constexpr int8_t REQUEST_DATA = -87;
    static constexpr int8_t DATA_SET = -87;
    static constexpr int8_t RESOURCES = -74;
    // These are values inside the payload. The three-byte length belongs to RESOURCES itself,
    // whichever of them is used.
    struct Resources {
        static constexpr int8_t START = 1;
        static constexpr int8_t FILE = 2;
        static constexpr int8_t DONE = 3;
    };
    static constexpr int8_t ACCOUNT = -28;
    // Some of these numbers are commands as well: 18 is also REQUEST_18 and 37 is also CMD_37, so
    // use them only beneath ACCOUNT.
    struct Account {
        static constexpr int8_t CREATE_CHARACTER = 2;
        static constexpr int8_t CARD_TOP_UP_SCREEN = 9;
        static constexpr int8_t CARD_TOP_UP = 16;
        static constexpr int8_t SUB_18 = 18;
        static constexpr int8_t PROTECTION_PASSWORD = 37;
        static constexpr int8_t SUB_39 = 39;
        static constexpr int8_t CANCEL_PROTECTION = 41;
    };
    static constexpr int8_t PROTECTION_CODE = -104;
    static constexpr int8_t DELETE_ACCOUNT = 69;
    static constexpr int8_t SERVER_FORM = -125;  // request: form fields; reply: the input form
    static constexpr int8_t NPC_MENU = 22;
    static constexpr int8_t ADD_FRIEND = 53;
    // The numbers in these names are positive. With a minus sign they can hit another command: -76
    // is CLAIM_MISSION, -17 CLEAR_STORAGE, -37 CHALLENGE, -50 CLAN_MEMBERS and -27 KEY.
    static constexpr int8_t CMD_76 = 76;
    static constexpr int8_t CMD_77 = 77;
    static constexpr int8_t CMD_17 = 17;
    static constexpr int8_t CMD_37 = 37;
    static constexpr int8_t CMD_50 = 50;
    static constexpr int8_t ITEM_IDS = 13;
    static constexpr int8_t CMD_88 = 88;
    static constexpr int8_t CMD_27 = 27;
    static constexpr int8_t LUCKY_WHEEL = -127;
    static constexpr int8_t REQUEST_18 = 18;

    // --- Chat and social ---
    static constexpr int8_t CHAT = 44;
    // Request: shifted text. Echo (provisional layout): i32 senderId, utf sender name, utf text.
    static constexpr int8_t CHAT_WORLD = -71;
    // Request: i32 playerId, shifted text. Echo: i32 senderId, utf sender name, utf text.
    static constexpr int8_t CHAT_PLAYER = -72;
    static constexpr int8_t FRIEND = -80;
    static constexpr int8_t ENEMY = -99;
    static constexpr int8_t TRADE = -86;
    static constexpr int8_t PLAYER_COMMAND = -59;
    static constexpr int8_t CHALLENGE_PLAYER = -118;
    static constexpr int8_t TOP_LIST_ACTION = -96;
    static constexpr int8_t CLAN_INVITE = -57;
    static constexpr int8_t CLAN_INFO = -46;
    // As commands, 1 to 4 are MOB_HP, CREATE_CHAR_OPEN, PET2 and MOB_ATTACK_CHAR, so one of these
    // passed as the command would still be a valid code, with another meaning.
    struct ClanInfo {
        static constexpr int8_t ICON_LIST = 1;
        static constexpr int8_t CREATE = 2;
        static constexpr int8_t MEMBERS = 3;
        static constexpr int8_t CHANGE = 4;
    };
    static constexpr int8_t CLAN_SEARCH = -47;
    static constexpr int8_t CLAN_JOIN_ANSWER = -49;
    static constexpr int8_t CLAN_MEMBERS = -50;
    static constexpr int8_t CLAN_CHAT = -51;  // request; the reply is one clan message record
    // Equal to CLAN_CHAT, so the direction decides the layout, and one switch cannot have both
    // names as case labels.
    static constexpr int8_t CLAN_MESSAGE = -51;
    static constexpr int8_t CLAN_DATA = -53;
    static constexpr int8_t CLAN_GIVE_BEANS = -54;
    static constexpr int8_t CLAN_LEAVE = -55;
    static constexpr int8_t CLAN_MEMBER_COMMAND = -56;
    // Not a long command, unlike SMALL_IMAGE: a frame with this code holds at most 65535 payload
    // bytes.
    static constexpr int8_t CLAN_ICON = -62;

    // --- Items, shop, upgrade, character data ---
    static constexpr int8_t USE_ITEM = -43;
    static constexpr int8_t MOVE_ITEM = -40;
    static constexpr int8_t BUY_ITEM = 6;
    static constexpr int8_t SELL_ITEM = 7;
    static constexpr int8_t SUB_COMMAND = -30;
    // The three RAISE_POTENTIAL codes are 16, 18 and 20, with other actions on 17 and 19, so they
    // cannot be reached by counting up from the first.
    struct SubCommand {
        static constexpr int8_t RAISE_POTENTIAL = 16;
        static constexpr int8_t SKILL_LEVEL = 17;
        static constexpr int8_t RAISE_POTENTIAL_PET = 18;
        static constexpr int8_t SORT_CONTAINER = 19;
        static constexpr int8_t RAISE_POTENTIAL_PET2 = 20;
        static constexpr int8_t CHAR_DETAIL = 63;
        static constexpr int8_t CHAR_DETAIL_KIND = 64;
    };
    static constexpr int8_t COMBINE = -81;
    static constexpr int8_t CONSIGN = -100;
    static constexpr int8_t CLAIM_MISSION = -76;
    static constexpr int8_t RADAR = 127;
    static constexpr int8_t STAT_ACTION = 112;
    static constexpr int8_t CHAR_INFO_REQUEST = -79;
    static constexpr int8_t FUSION = 125;
    static constexpr int8_t CHEST = -35;
    static constexpr int8_t BAG = -36;
    static constexpr int8_t WORN_ITEM_OPTIONS = 90;

    // --- Disciples ---
    static constexpr int8_t PET_INFO = -107;
    static constexpr int8_t PET_ORDER = -108;
    // One command with two sub-codes, where PET_INFO and PET_ORDER above are two commands of their
    // own.
    static constexpr int8_t PET2 = 3;
    struct Pet2 {
        static constexpr int8_t INFO = 0;
        static constexpr int8_t ORDER = 1;
    };

    // --- Map, movement, NPCs ---
    static constexpr int8_t MOVE = -7;
    static constexpr int8_t CHANGE_MAP = -23;
    static constexpr int8_t LEAVE_HOME = -33;
    // On RequestSender's proof list together with CHAT and ZONE_LIST. build appends the proof byte
    // after the request's own fields, so a new field belongs in the fill function to stay ahead of
    // it.
    static constexpr int8_t MAP_READY = -39;
    static constexpr int8_t MAP_INFO = -24;
    // The proof list compares signed values: 29 gets the proof byte, while NOT_LOGIN, -29, does
    // not.
    static constexpr int8_t ZONE_LIST = 29;
    static constexpr int8_t CHANGE_ZONE = 21;
    static constexpr int8_t MAP_TRANSFER = -91;
    static constexpr int8_t RETURN_HOME = -15;
    static constexpr int8_t REVIVE_WITH_GEM = -16;
    static constexpr int8_t SPEED_UP_JOURNEY = -105;  // request; the reply opens the journey screen
    static constexpr int8_t SHIP_JOURNEY = -105;
    static constexpr int8_t OPEN_NPC = 33;
    // Losing the sign here would change the framing as well as the meaning: 32 has a two-byte
    // length, SCENERY_IMAGE at -32 a three-byte one.
    static constexpr int8_t NPC_MENU_CHOICE = 32;
    static constexpr int8_t MAGIC_TREE = -34;
    static constexpr int8_t PICK_UP_ITEM = -20;

    // --- Combat and skills ---
    static constexpr int8_t ATTACK_BOTH = -4;
    static constexpr int8_t ATTACK_BOTH_KIND2 = 67;
    static constexpr int8_t ATTACK_CHARS = -60;
    static constexpr int8_t ATTACK_MOBS = 54;
    static constexpr int8_t SKILL_ACTION = -45;
    struct SkillAction {
        static constexpr int8_t TARGET = 20;
    };
    static constexpr int8_t SKILL_CHOICE = 34;
    static constexpr int8_t SKILL_LAYOUT = -113;
    // BAR equals CHAT, which carries the proof byte, but carriesProof is given the command, -113
    // here, so BAR does not bring a proof byte with it.
    struct SkillLayout {
        static constexpr int8_t BAR = 44;
    };
    static constexpr int8_t BEANS = -114;
    static constexpr int8_t CODE_KEY = -85;
    static constexpr int8_t FLAG = -103;
    static constexpr int8_t BOSS_NOTICES = -119;
    static constexpr int8_t AUTO_FIGHT = -116;
    static constexpr int8_t BUFF_ICON = -106;
    static constexpr int8_t TIMED_ROW = 65;

    // --- Resources and images ---
    static constexpr int8_t MONSTER_DATA = 11;
    static constexpr int8_t EFFECT_DATA = -66;
    static constexpr int8_t SCENERY_IMAGE = -32;
    static constexpr int8_t IMAGE_BY_NAME = 66;
    // A request holding just the 32-bit image number takes 8 bytes on the wire, 4 of header and 4
    // of payload.
    static constexpr int8_t SMALL_IMAGE = -67;
    static constexpr int8_t IMAGE_SOURCES = -111;

    // --- Panels of the new interface (first field u8 sub-kind) ---
    static constexpr int8_t PANEL = -48;
    // After PANEL, 7 means the LUCKY_WHEEL below; as a command, 7 is SELL_ITEM, and the command
    // LUCKY_WHEEL is -127. Inside this struct the inner name hides the outer one.
    struct Panel {
        static constexpr int8_t MAIL = 6;
        static constexpr int8_t LUCKY_WHEEL = 7;
        static constexpr int8_t PHUC_LOI = 8;
        static constexpr int8_t RANK_BOARD = 9;
        static constexpr int8_t AUCTION = 10;
        static constexpr int8_t SEED_TIMER = 11;
        static constexpr int8_t CLAN = 12;
    };

    // --- Server messages with given codes ---
    static constexpr int8_t CHAR_LIST = 0;
    static constexpr int8_t CREATE_CHAR_OPEN = 2;
    static constexpr int8_t SERVER_TEXT = 24;
    struct ServerText {
        static constexpr int8_t TICKER = 4;
    };
    static constexpr int8_t CHAR_OVERLAY = 31;
    static constexpr int8_t LOGIN_REGISTER = 42;
    static constexpr int8_t GORUN_ACTION = 51;
    static constexpr int8_t GORUN_GRAB = 52;
    static constexpr int8_t CHAT_LINE = 92;
    static constexpr int8_t BANNER = 93;
    static constexpr int8_t NEWS_HIGH = 94;
    static constexpr int8_t MOD_BANNER = 98;
    static constexpr int8_t BIG_BOSS = 101;
    static constexpr int8_t NOTICE = -25;
    static constexpr int8_t BIG_NOTICE = -126;

    // --- Server messages with provisional codes ---
    static constexpr int8_t SERVER_ALERT = -21;
    static constexpr int8_t LOGIN_WAIT = -22;
    static constexpr int8_t SERVER_LIST = -19;
    static constexpr int8_t SERVER_LINK = -18;
    static constexpr int8_t CLEAR_STORAGE = -17;
    static constexpr int8_t IMAGE_SCRAMBLE = -14;
    static constexpr int8_t RESTART_REQUIRED = -13;
    // MUSIC_FILE and MAP_TEMPLATE are the two long commands of this block. Next to them, AD_ID is
    // -11, while 11 is MONSTER_DATA, which is long.
    static constexpr int8_t MUSIC_FILE = -12;
    static constexpr int8_t AD_ID = -11;
    static constexpr int8_t SMALL_IMAGE_COUNT = -10;
    static constexpr int8_t MAP_TEMPLATE = -9;
    static constexpr int8_t WATER_OVERLAY = -8;
    static constexpr int8_t BG_RESET = -6;
    static constexpr int8_t SHIP = -5;
    static constexpr int8_t BATTLEFIELD = -3;
    static constexpr int8_t CAPTCHA = -2;
    static constexpr int8_t PLAYER_INVITE = 118;  // provisional
    static constexpr int8_t TRADE_INVITE = 119;   // provisional
    static constexpr int8_t MOB_HP = 1;
    static constexpr int8_t MOB_ATTACK_CHAR = 4;
    static constexpr int8_t MOB_ATTACKED = 5;
    static constexpr int8_t MOB_DIE = 8;
    static constexpr int8_t MOB_RESPAWN = 9;
    static constexpr int8_t OWN_COMPANION = 10;
    static constexpr int8_t MOB_LOOK = 12;
    static constexpr int8_t MOB_SUB = 14;
    static constexpr int8_t CHAR_MOVE = 15;
    static constexpr int8_t OWN_RESET_POINT = 16;
    static constexpr int8_t CHAR_DIE = 20;
    static constexpr int8_t CHAR_HIT = 23;
    static constexpr int8_t CHAR_HIDE = 25;
    static constexpr int8_t CHAR_ATTACK = 26;
    static constexpr int8_t CHAR_SKILL_END = 28;
    static constexpr int8_t CHAR_INFO = 30;
    static constexpr int8_t CHAR_REMOVE = 35;
    static constexpr int8_t SPECIAL_SKILL = 36;
    static constexpr int8_t OWN_INFO = 38;
    static constexpr int8_t OWN_SKILLS = 39;
    static constexpr int8_t SKILL_EFFECT = 43;
    static constexpr int8_t CHAR_EFFECT = 45;
    static constexpr int8_t CHAR_EVENT = 46;
    static constexpr int8_t TASK = 47;
    static constexpr int8_t CHAR_FORM = 48;
    static constexpr int8_t TOP_LIST = 49;
    static constexpr int8_t DART = 55;
    static constexpr int8_t SHOP = 56;
    static constexpr int8_t ITEM_DROP = 57;
    static constexpr int8_t ITEM_PICK = 58;
    static constexpr int8_t ITEM_PLACE = 59;
    static constexpr int8_t ITEM_REMOVE = 60;
    static constexpr int8_t NPC_TALK = 61;
    static constexpr int8_t SERVER_MENU = 62;
    static constexpr int8_t SERVER_INPUT = 63;
    static constexpr int8_t NOTICE_SCROLL = 64;
    static constexpr int8_t BANNER_ENTRY = 68;
    static constexpr int8_t NPC_COUNTDOWN = 70;
    static constexpr int8_t NPC_EVENT = 71;
    static constexpr int8_t NPC_STATUS = 72;
    static constexpr int8_t HINT_STEP = 73;
    static constexpr int8_t AUTO_FUNCTIONS = 74;
    static constexpr int8_t NOTICE_LIST = 75;
    static constexpr int8_t RELOGIN = 79;

    // Frames of these commands carry a three-byte length (both directions): the bulk downloads.
    static constexpr bool longLength(int8_t cmd) {
        // DATA_SET covers REQUEST_DATA as well, and naming both would not compile because a case
        // value may appear once. A change to this list must reach both ends together. With 300
        // payload bytes, SMALL_IMAGE starts BD 00 01 2C; a reader expecting two length bytes would
        // take 00 01 as a length of 1 and lose its place in the stream.
        switch (cmd) {
            case DATA_SET:
            case RESOURCES:
            case IMAGE_BY_NAME:
            case SMALL_IMAGE:
            case SCENERY_IMAGE:
            case EFFECT_DATA:
            case MONSTER_DATA:
            case MAP_TEMPLATE:
            case MUSIC_FILE:
                return true;
            // Codes without a name land here too, so an unknown command is still framed, with a
            // two-byte length, and the stream stays in step.
            default:
                return false;
        }
    }
    // Largest payload a frame of this command can carry.
    static constexpr uint32_t maxPayload(int8_t cmd) { return longLength(cmd) ? 0xFFFFFFu : 0xFFFFu; }
};
