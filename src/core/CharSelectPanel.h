#pragma once
// The character selection panel. Completed later with the classic screens.
class CharSelectPanel {};
