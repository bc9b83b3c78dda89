#pragma once
// The messages that fill the classic panel's lists and open it: the shop, the server's questions
// before an item is used or sold, the stat choice, the lists of the panel types (friends, enemies,
// trade, consignment pages, combine, chest, achievements, disciples, notices, clans, members, the
// own clan, character texts, the automatic functions), the notice list, the top list, the own bag
// and the map-transfer list. Each reader decodes its message and calls the panel's openers; every
// count is bounded, texts are NFC, and a list that claims more records than its message holds keeps
// the records read and goes on without the rest.
//
// Layouts (the test server writes the same order):
// - item slot: i16 template id (-1 empty), u8 n, n x (i32 option id, i32 parameter), i32 quantity,
//   bool locked, i8 upgrade level (as OWN_INFO). shop item: i16 template id, i32 item id, i32 gold,
//   i32 gems, i32 quantity, u8 n, n x (i32 option id, i32 parameter).
// - person: i32 charId, utf name, i16 head, i16 body, i16 leg, utf power text, bool online.
// - clan: i32 id, u8 icon, utf name, utf slogan, utf leader, utf power text, u8 members, u8 max
//   members, i8 level, i32 founded. member: i32 charId, i16 head, i16 avatar, i16 body, i16 leg, utf
//   name, i8 role, utf power text, i32 contribution, i32 points.
// - disciple: i8 mode, i16 head, i16 body, i16 leg, utf name, i64 hp, i64 hpFull, i64 mp, i64 mpFull,
//   i64 power, i64 potential, i64 damage, i32 defence, i32 critical, u8 n worn slots, u8 n, n x i16
//   skill id.
// - SHOP 56: i8 kind, u8 n tabs; per tab utf caption (lines at "\n"), u8 n shop items; utf greeting.
// - -43: i8 kind, i8 where, u8 index, utf text. 7: i8 kind, i16 index, utf text. 112: nothing.
// - -80 friends, -99 enemies: u8 n persons.
// - -86 trade: i8 action; 0 i32 partner id (opens); 1 i64 gold, u8 n slots (the partner's offer);
//   2 the partner locked; 3 and 7 the trade ended.
// - -100 consignment page: i8 tab, i8 page, i8 page count, u8 n shop items.
// - -81 (0): utf text, utf tip (opens the combine). -81 (1): u8 n, n x u8 bag index (the server's
//   choice, into the combine list). -81 (2..8) the result: 2, 3, 8 nothing; 4, 5, 7 i16 icon; 6 i16
//   first icon, i16 second icon (-1: the first is shown).
// - -35 (0): u8 n slots (the chest). -35 (1): [bool usable] (opens it; a message that ends with the
//   byte 1 opens the classic chest in either interface). -35 (2): i8 slot, i32 quantity.
// - -36 (0): u8 n slots (the bag). -36 (2): i8 slot, i32 quantity. A quantity below 1 empties the slot.
// - -76 achievements: i8 n (below 1 keeps the rows), n x (utf title, utf text, i16 reward, bool
//   completed, bool claimed).
// - -107 disciple, 3 (0) second disciple: a disciple record.
// - -119 boss notices, 75 notice list: while 2 bytes remain, i16 id, utf title, utf text.
// - -47 clans: u8 n clans. -50 members: i32 clan id, u8 n members. -53 own clan: a clan, u8 n
//   members, u8 n clan messages (each read as -51's record, appended).
// - -79, -30 (63), -30 (64) a character's text: i32 charId, utf text (the stats text page).
// - 74: bool automatic revive on (the automatic-functions list).
// - TOP_LIST 49: i8 flag, utf list name, u8 n, n x (i32 rank, i32 playerId, i16 head, i16 lookExtra,
//   i16 body, i16 leg, utf name, utf info, utf info2).
// - -91 map transfer: u8 n, n x (utf caption, utf description).
class DispatchTable;

class PanelHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);
};
