#pragma once
// The classic command menu. Completed later with the menu; for now only its showing flag, which
// keeps text fields from taking the focus.
class Menu {
public:
    bool showing = false;
};
