#pragma once
// The handler of command -48, the replies of the new interface's panels, routed by IvraRouter.
class DispatchTable;

class IvraHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);
};
