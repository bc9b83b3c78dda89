#pragma once
// The one reset of the whole process's class-level state.
//
// How a class joins: a class with class-level fields (inline static members, or a singleton's
// instance) declares "static void resetState();" that returns every one of those fields to its
// starting value, and adds ONE line "X::resetState();" to resetAllState() in StateReset.cpp, in
// its folder's group. Groups run from the lowest floor up (base/, net/, media/, then the folders
// above), so a reset may re-install what a lower floor's reset removed (the dispatcher puts its
// connection hook back). A field that belongs to the process rather than to one entry object
// (set by the start step or the start-up scene, a persistent scene object) goes into the class's
// resetProcessStart() instead, with one line in resetProcessStart() below.
class StateReset {
public:
    // Every class's class-level state back to its starting value, for a fresh entry object in
    // this process: the second "Main" scene calls it before it makes its application object. It
    // keeps what the process set up once: the start step's results (Main::started, the main
    // thread's name, the platform flags, the automation's music list), the client token of the
    // start-up scene, the scenes the process switched and its persistent scene objects. The hooks
    // of the lower floors are installed again by FloorHooks::install().
    static void resetAllState();
    // Those too: the state of a process that has not started (tests, which give every harness
    // new scenes and services).
    static void resetProcessStart();
    // The automation's state alone (its tests reset it between steps of one world).
    static void resetAutomation();
};
