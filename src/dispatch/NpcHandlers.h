#pragma once
// The NPCs' messages, the magic tree's and the companion overlay's, and the reader of the NPC
// template table of the map data set. Every count is bounded before it sizes anything; server texts
// are NFC. A message naming an NPC or a character that is not on the map changes nothing.
//
// Layouts:
// - "AMnpcTemplates" (data set 1): u8 n; per template (id = position) utf name, i16 head, i16 body,
//   i16 leg, i8 rows, per row i8 n texts and the texts.
// - CHAR_OVERLAY 31 (second stage): i32 charId, i8 b; b 1: i16 imageId, i8 frameCount, [frameCount
//   >= 1: i8 n, n x i8 sequence], i16 width, i16 height; another b: the overlay vanishes.
// - MAGIC_TREE -34: i8 action; 0: i16 imageId, utf name, i16, i16, i8, i16 peas, i16 maxPeas, utf,
//   i32 secondsLeft, i8 n, n x (i8 x, i8 y), bool upgrading; 1: i8 n, n x utf (a menu of the tree);
//   2: i16 peasAfterPick, i32 secondsLeft.
// - NPC_TALK 61: i16 templateId, utf text, i8 n, n x utf menu entries (each answers 88817 with its
//   index; none: the speech alone).
// - NPC_COUNTDOWN 70 (second stage): i16 templateId, i8 n, n x i16 picture ids, i8 picture index,
//   i32 seconds.
// - NPC_EVENT 71 (second stage): i16 templateId; the template-50 event starts.
#include <cstdint>
#include <vector>

class DispatchTable;

class NpcHandlers {
public:
    static constexpr const char* kTemplateEntry = "AMnpcTemplates";
    static void install(DispatchTable& stage1, DispatchTable& stage2);
    // The NPC template table's reader, registered by name (again at every start).
    static void installSetReaders();
    static void readTemplates(const std::vector<int8_t>& bytes);
};
