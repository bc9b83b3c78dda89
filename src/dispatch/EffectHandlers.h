#pragma once
// The effects' messages: the server's effect data (-66), answering the effect-data request, and a
// character's attached effects (45: add one, remove one by id, remove all).
//
// -66: i16 data id, bytes32 effect data, i8 format (0: the sequenced layout, else the sized one),
//      bytes32 image.
// 45:  i32 character id, i8 action; action 0: i16 id, i8 layer, i8 loops, i16 passes per loop,
//      i8 paint in any state, then i8 offset x and i8 offset y when present (0 when absent);
//      action 1: i16 id; action 2: nothing more. A character not on the map is skipped.
class DispatchTable;
class Message;

class EffectHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);
    static void readEffectData(Message& m);
    static void readCharEffect(Message& m);
};
