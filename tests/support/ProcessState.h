#pragma once
// The class-level state of the whole process as a process that has just started has it: every
// class's resetState (StateReset), the process's own start state, the lower floors' hooks. The
// test entry calls it before every test, so a test binary behaves the same run whole as test by
// test; a test may call it again where it starts a second client in one test.
namespace test {

void resetProcessState();

}  // namespace test
