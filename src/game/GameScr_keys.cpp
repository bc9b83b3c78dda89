// The game screen's per-tick input: the pointer first on touch screens, the fire key's repeat, the
// popups and soft keys, the dialog lines, the typed keys (the code pad, the key skills, the chat
// line, the automation's hot keys) and the movement keys by the own character's state.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "auto/AutoAttack.h"
#include "auto/ModSettings.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "game/HudSideBoxes.h"
#include "game/InfoMessageBox.h"
#include "game/TimedInvite.h"
#include "host/Input.h"
#include "host/Services.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/GameSettings.h"
#include "world/Char.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace {

// The platform's movement and fire keys (desktop arrows and Enter, else the keypad).
struct MoveKeys {
    // Indices into keysHeld and keysPressed, not typed characters.
    size_t up, down, left, right, fire;
};

// On the keypad these numbers are also the digits that choose skills, which is why updateKey has
// to keep the two uses apart.
MoveKeys moveKeys() {
    if (Main::isPC) return {21, 22, 23, 24, 25};
    return {2, 8, 4, 6, 5};
}

// Held keys drive movement over many ticks; pressed ones are cleared at the end of updateKey and
// so act once.
bool held(size_t k) { return GameCanvas::keysHeld[k]; }
bool pressed(size_t k) { return GameCanvas::keysPressed[k]; }

// Reports the position only when it differs from the one last sent, so a standing character causes
// no extra requests.
void sendMoveIfMoved(const Char& c) {
    if (c.x != c.lastSentX || c.y != c.lastSentY) RequestSender::getInstance().sendMove();
}

// A new upward push for a character already in the air. Unlike jump, it reports the position only
// after a larger distance, more than 96 across or 24 up or down, which keeps repeated pushes from
// sending a request each time.
void boost(GameScr& s, Char& c) {
    s.keepAttacking = false;
    if (std::abs(c.x - c.lastSentX) > 96 || std::abs(c.y - c.lastSentY) > 24) RequestSender::getInstance().sendMove();
    c.vy = -10;
    c.state = Char::STATE_JUMP;
    c.jumpTicks = 0;
}

// Left (-1) or right (1): a character facing the other way only turns this tick.
bool turn(Char& c, int32_t side) {
    if (c.facing == side) return false;
    c.facing = side;
    return true;
}

// The soft key (or its button) performs its command; the key and the tap are consumed first.
bool softKey(size_t key, const std::shared_ptr<Command>& cmd, bool clearTap) {
    // The result lets callers chain several keys with ||: the first one that acts stops the rest,
    // so at most one command runs per chain.
    if (!cmd) return false;
    if (!pressed(key) && !ScreenBase::isSoftKeyHit(cmd)) return false;
    GameCanvas::keysPressed[key] = false;
    if (clearTap) GameCanvas::pressValid = false;
    GameCanvas::releasePending = false;
    ScreenBase::pressedButton = -1;
    cmd->perform();
    return true;
}

bool anyKeyPressed() {
    return std::any_of(GameCanvas::keysPressed.begin(), GameCanvas::keysPressed.end(), [](bool b) { return b; });
}

}  // namespace

// The position is reported before the speed and the state change, so the take-off point is what
// gets sent. A negative vy means upwards; vx is 0 for a straight jump and -4 or 4 for a slanted
// one.
void GameScr::jump(int32_t vx) {
    Char& c = *Char::me();
    sendMoveIfMoved(c);
    c.vy = -10;
    c.vx = vx;
    c.state = Char::STATE_JUMP;
    c.jumpTicks = 0;
}

void GameScr::typeCodeLetter(char letter) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // Keeps the text at its length by dropping the oldest letter: "ABCD" followed by e becomes
    // "BCDE". The letter is sent in the same upper case that is shown.
    if (!codePadText.empty()) codePadText.erase(0, 1);
    codePadText.push_back(upper);
    RequestSender::getInstance().sendCodeKey(upper);
}

void GameScr::updateKey() {
    Char& c = *Char::me();
    // Nothing is handled while messages are held back, input is locked or a notice with a spinner
    // is up.
    if (Controller::holdMessages.load() || Char::inputLocked || (NoticeBox::showing && NoticeBox::withSpinner)) return;
    auto& chat = ChatTextField::getInstance();
    // An open chat line or menu keeps the game's pointer handling from running.
    if (GameCanvas::isTouch && !chat.showing && !GameCanvas::menu->showing) handlePointer();
    // Must run before the movement part: it may consume the fire key, which would otherwise fire a
    // second time below.
    fireRepeat();
    const MoveKeys k = moveKeys();
    auto& kp = GameCanvas::keysPressed;

    // ---- popups and soft keys ----
    if (const auto popup = ChatPopup::current ? ChatPopup::current : ChatPopup::serverPopup) {
        // While a popup is up, the chat line's and the screen's soft keys are not tried, even if
        // the popup has no next command.
        if (const auto next = popup->nextCommand; next && (pressed(k.fire) || ScreenBase::isSoftKeyHit(next))) {
            GameCanvas::releasePending = false;
            kp[k.fire] = false;
            ScreenBase::pressedButton = -1;
            // Runs after the key and the button have been cleared, so the same press cannot
            // trigger anything else in this tick.
            next->perform();
        }
    } else if (chat.showing) {
        softKey(12, chat.sendCommand, true) || softKey(13, chat.closeCommand, true) ||
            softKey(k.fire, chat.centreCommand, false);
    } else {
        softKey(12, cmdLeft, true) || softKey(13, cmdRight, true) || softKey(k.fire, cmdCenter, false);
    }
    // Comes after the soft keys, so a centre command that it sets up is not performed by the press
    // that chose the line.
    selectDialogLine();
    // A key press cancels the walk to a chosen target.
    if (c.moveTarget && anyKeyPressed()) c.moveTarget.reset();

    // ---- typed keys for the chat side box and the chat line ----
    bool consumed = false;
    if (host::input().keyWentDown(host::Key::Backspace)) HudSideBoxes::chatBoxKey(8);
    // The chat side box is asked first, and the open chat line gets just the characters that the
    // box did not take.
    if (GameCanvas::lastTypedKey != 0 && HudSideBoxes::chatBoxKey(GameCanvas::lastTypedKey)) consumed = true;
    if (!consumed && chat.showing && GameCanvas::lastTypedKey != 0) {
        chat.keyPressed(GameCanvas::lastTypedKey);
        consumed = true;
    }
    if (consumed) {
        GameCanvas::lastTypedKey = 0;
        // A character that went into a text must not move the character or start a shortcut as
        // well, so the tick ends here.
        return;
    }

    // ---- the main handling ----
    if (dialogOpen) {
        // Held keys are dropped too, so that a key still down from before does not act behind the
        // dialog.
        GameCanvas::keysHeld.fill(false);
        kp.fill(false);
        return;
    }
    // The lock is tested again because the commands performed above may have changed it since the
    // start.
    if (GameCanvas::menu->showing || Char::inputLocked) return;
    if (kp[10]) {
        kp[10] = false;
        eatBean();
        kp.fill(false);
    }
    // Accepts the open invite and tells whether there was one, so that the caller knows if its key
    // was used.
    const auto yesOrMessages = [&]() -> bool {
        if (auto invite = timedInvite; invite && invite->accept) {
            invite->accept->perform();
            return true;
        }
        return false;
    };
    if (kp[11] && !isCodePadShown()) {
        yesOrMessages();
        kp[11] = false;
        kp.fill(false);
    }
    // The code is cleared after use, or it would go on to the code pad or the shortcuts below.
    if (GameCanvas::lastTypedKey == 32) {
        eatBean();
        GameCanvas::lastTypedKey = 0;
        kp.fill(false);
    }
    // Cleared only if an invite was accepted; otherwise the character goes on to the typed keys
    // below.
    if (GameCanvas::lastTypedKey == 121 && !isCodePadShown() && yesOrMessages()) GameCanvas::lastTypedKey = 0;
    dragMap();
    if (!Char::moveLocked) handleMapTap();
    if (c.quickMenuCommand && c.quickMenuCommand->isPressed()) c.quickMenuCommand->perform();
    // During a special skill the map and the quick menu still respond, but typed keys and movement
    // do not.
    if (c.inSpecialSkill) return;

    if (const int32_t code = GameCanvas::lastTypedKey; code != 0) {
        if (isCodePadShown()) {
            // While the code pad is shown it takes the printable codes 33 to 126 and the others
            // are dropped, so no skill or shortcut is started by typing a code.
            if (code > 32 && code < 127) typeCodeLetter(static_cast<char>(code));
        } else if (code >= '0' && code <= '9') {
            // The slots follow the key row: '1' is slot 0, '9' is slot 8 and '0' comes last as
            // slot 9.
            const size_t slot = code == '0' ? 9 : size_t(code - '1');
            // The typed digit counts only if the key of the same number is also marked as pressed,
            // and an empty slot does nothing.
            if (kp[size_t(code - '0')])
                if (const auto& skill = keySkills[slot]) selectSkill(skill, true);
        } else if (code == 114) {
            chat.open(this, "");
        } else {
            ModSettings::getInstance().handleShortcutKey(code);
        }
        GameCanvas::lastTypedKey = 0;
    }

    // ---- movement by the character's state ----
    const bool phone = !Main::isPC, pad = isCodePadShown();
    // Keys 1 and 3 are slanted jumps to the left and right on the keypad. They are off while the
    // code pad needs the digits.
    const bool key1 = phone && !pad && held(1), key3 = phone && !pad && held(3);
    switch (c.state) {
        case Char::STATE_STAND:
            // On the keypad the digit that chose a skill can also be a movement or fire key, so a
            // standing character ignores the keys in that tick.
            if (skillJustChosen) break;
            if (pressed(k.fire)) {
                kp[k.fire] = false;
                fire(0, false);
            } else if (held(k.up)) {
                if (!c.rooted) jump(0);
            } else if (key1) {
                // The facing changes even for a rooted character; only the jump is withheld.
                c.facing = -1;
                if (!c.rooted) jump(-4);
            } else if (key3) {
                c.facing = 1;
                if (!c.rooted) jump(4);
            } else if (held(k.left) || held(k.right)) {
                const int32_t side = held(k.left) ? -1 : 1;
                keepAttacking = false;
                // The first tick of a key against the facing only turns. Running starts on a later
                // tick if the key is still held, and a rooted character never gets further than
                // the turn.
                if (!turn(c, side) && !c.rooted) {
                    if (c.x != c.lastSentX) RequestSender::getInstance().sendMove();
                    c.state = Char::STATE_RUN;
                    c.vx = side * c.speed;
                }
            }
            break;
        case Char::STATE_RUN: {
            bool rise = false;
            if (pressed(k.fire)) {
                kp[k.fire] = false;
                fire(0, true);
            } else if (held(k.up)) {
                sendMoveIfMoved(c);
                // vx is left alone here, so a jump out of a run keeps its sideways speed.
                c.vy = -10;
                rise = true;
            } else if (key1 || key3) {
                sendMoveIfMoved(c);
                c.facing = key1 ? -1 : 1;
                c.vx = key1 ? -4 : 4;
                c.vy = -10;
                rise = true;
            } else if (held(k.left)) {
                keepAttacking = false;
                if (!turn(c, -1)) c.vx = c.speedBonus - c.speed;
            } else if (held(k.right)) {
                if (!turn(c, 1)) c.vx = c.speedBonus + c.speed;
            }
            // Both kinds of jump from a run end here; the reset counter gives the new jump its
            // full number of lifts.
            if (rise) {
                c.state = Char::STATE_JUMP;
                c.jumpTicks = 0;
            }
            break;
        }
        case Char::STATE_JUMP:
            keepAttacking = false;
            if (pressed(k.fire)) {
                kp[k.fire] = false;
                fire(0, true);
            }
            if (held(k.left) || key1) {
                if (!turn(c, -1)) c.vx = -c.speed;
            } else if (held(k.right) || key3) {
                if (!turn(c, 1)) c.vx = c.speed;
            }
            // Holding the key lifts the jump further, but only once the climb has slowed to 3 or
            // less. The counter allows eight lifts, from 0 to 7, and each needs the ability to fly
            // and some KI.
            if ((held(k.up) || key1 || key3) && c.canFly && c.mp > 0 && c.jumpTicks <= 7 && c.vy >= -3) {
                ++c.jumpTicks;
                c.vy = -7;
            }
            break;
        case Char::STATE_FALL:
            if (pressed(k.fire)) {
                kp[k.fire] = false;
                fire(0, true);
            }
            if (held(k.up) && c.mp > 0 && c.canFly) {
                // Back to the jump state with a fresh counter, so a falling character who can fly
                // is able to climb again.
                boost(*this, c);
            } else if (held(k.left) || held(k.right)) {
                const int32_t side = held(k.left) ? -1 : 1;
                keepAttacking = false;
                if (!turn(c, side)) {
                    ++c.jumpTicks;
                    c.vx = side * c.speed;
                    // Steering sideways during a fall turns into flying: from a counter of 0 it
                    // takes at least six steering ticks and a fall faster than 6. Ticks that
                    // merely turn the character are not counted.
                    if (c.jumpTicks > 5 && c.vy > 6) {
                        c.state = Char::STATE_FLY;
                        c.jumpTicks = 0;
                        c.vy = 0;
                    }
                }
            }
            break;
        case Char::STATE_FLY:
            if (pressed(k.fire)) {
                kp[k.fire] = false;
                fire(0, true);
            }
            // Without KI or the ability to fly there is no steering, but the fire key above has
            // already been handled.
            if (!c.canFly || c.mp <= 0) break;
            if (held(k.up)) {
                boost(*this, c);
            } else if (held(k.left)) {
                keepAttacking = false;
                // Flying is one faster than running: with a speed of 5 this is -6.
                if (!turn(c, -1)) c.vx = -c.speed - 1;
            } else if (held(k.right)) {
                if (!turn(c, 1)) c.vx = c.speed + 1;
            }
            break;
        case Char::STATE_ATTACK_INPUT:
            // The fire key is swallowed in this state, so a press cannot start another attack.
            kp[k.fire] = false;
            if (held(k.left)) {
                keepAttacking = false;
                // Steering is slowed by 2 here: with a speed of 5 the character moves at 3.
                if (!turn(c, -1)) c.vx = 2 - c.speed;
            } else if (held(k.right)) {
                if (!turn(c, 1)) c.vx = c.speed - 2;
            }
            break;
        default: break;
    }
    if (pressed(k.down)) {
        kp[k.down] = false;
        c.hoverTick = 0;
    }
    // Whatever was not used is dropped, so a press lasts one tick; held keys stay for the next
    // one.
    kp.fill(false);
    skillJustChosen = false;
}

// Runs the repeated attack that a double press of the fire key turns on. autoActionDelay is its
// switch: 0 is off, and any value above 0 means attacks go on until something sets it back to 0.
void GameScr::fireRepeat() {
    if (AutoAttack::isActive()) {
        // The automatic attack does its own firing, so the manual repeat is switched off while it
        // is active.
        autoActionDelay = 0;
        keepAttacking = false;
        return;
    }
    Char& c = *Char::me();
    const int64_t now = SystemUtil::currentTimeMillis();
    if (GameCanvas::isNewInterface && c.currentSkill && now - c.currentSkill->lastUseTime >= c.currentSkill->cooldownMs)
        c.currentSkill->cooldownBlink = false;
    const MoveKeys k = moveKeys();
    const bool phone = !Main::isPC;
    // A movement key ends the repeat.
    if (pressed(k.up) || pressed(k.left) || pressed(k.right) || (phone && (pressed(1) || pressed(3)))) {
        autoActionDelay = 0;
        keepAttacking = false;
    }
    if (pressed(k.fire) && !dialogShown) {
        // A press during the repeat stops it. The press itself is not consumed, so updateKey can
        // still fire once for it.
        if (autoActionDelay != 0) {
            autoActionDelay = 0;
            GameCanvas::keysPressed[k.left] = false;
            // A second press within 799 ms starts the repeat, provided the skill is usable and a
            // target is in focus. Presses 500 ms apart start it, presses 800 ms apart are two
            // single shots.
            GameCanvas::keysPressed[k.right] = false;
        } else if (now - lastFireTime <= 799 && isSkillUsableQuiet() &&
                   (c.focusMob || (c.focusChar && c.canAttackChar(c.focusChar)))) {
            autoActionDelay = 10;
            // Consumed here so that updateKey does not fire for the press that starts the repeat.
            GameCanvas::keysPressed[k.fire] = false;
        }
        lastFireTime = now;
    }
    // Tried on every fifth tick, and not while the character is walking to a target.
    if (GameCanvas::gameTick % 5 == 0 && autoActionDelay > 0 && !c.moveTarget) {
        const auto t = c.currentSkill ? c.currentSkill->getTemplate() : nullptr;
        const bool cooling = c.currentSkill && now - c.currentSkill->lastUseTime < c.currentSkill->cooldownMs;
        // Skills of kind 3 are not repeated, and a skill that is still cooling down waits for a
        // later try.
        if (!(t && t->isKind3()) && !cooling) {
            const bool liveMob = c.focusMob && c.focusMob->status != 0 && c.focusMob->status != 1;
            // A focused character takes precedence: the mob is attacked only if no character is in
            // focus.
            if ((liveMob && !c.focusChar) || (c.focusChar && c.canAttackChar(c.focusChar))) fire(0, true);
        }
    }
    // Stops at 1 and not at 0, because 0 would switch the repeat off: from 10 it reaches 1 after
    // nine ticks and stays there.
    if (autoActionDelay > 1) --autoActionDelay;
}

void GameScr::eatBean() {
    auto me = Char::me();
    Char& c = *me;
    // Not possible while transformed, fusing or charging.
    if (c.isTransformed || c.isFusing || c.chargeTicks > 0) return;
    const int64_t now = SystemUtil::currentTimeMillis();
    // At least ten seconds lie between two beans. The time is set only after one was really used,
    // so an attempt without beans does not start the wait.
    if (now - lastBeanTime < 10000) return;
    if (!c.useFirstBeanItem()) {
        if (infoBox) infoBox->addInfo("Đã hết đậu thần. Cậu hãy về thu hoạch thêm", 0);
        return;
    }
    MapEffect::addOnChar(11, me, 5);
    MapEffect::addOnChar(104, me, 4);
    lastBeanTime = now;
    GameSettings::getInstance().playEatBean();
}

// Moves the choice among the dialog's lines by key or pointer and sets the centre command to fit
// the chosen line: open a link, or choose the speaker.
void GameScr::selectDialogLine() {
    if (!dialogShown) return;
    const int32_t n = dialogLines.size();
    bool chosen = false;
    auto& kp = GameCanvas::keysPressed;
    if (n > 0 && (kp[8] || kp[2])) {
        chatLineIndex = kp[8] ? (chatLineIndex + 1 >= n ? 0 : chatLineIndex + 1)
                              : (chatLineIndex - 1 < 0 ? n - 1 : chatLineIndex - 1);
        // An item size of 0 counts as 1, so the scroll position still follows the choice.
        dialogScroll.centerOn(chatLineIndex * std::max(1, dialogScroll.itemSize));
        // Cleared so that the same key does not also move the character.
        GameCanvas::keysHeld.fill(false);
        kp.fill(false);
        chosen = true;
    }
    if (GameCanvas::isTouch) {
        const ScrollHit hit = dialogScroll.handlePointer();
        if (hit.isSelect && hit.selected >= 0) {
            chatLineIndex = hit.selected;
            chosen = true;
        }
    }
    // Checked again against the number of lines, since the pointer's row comes from the scroll
    // area and not from the list.
    if (!chosen || chatLineIndex < 0 || chatLineIndex >= n) return;
    auto& chat = ChatTextField::getInstance();
    // The previous line's commands go first, so a line with neither a link nor a name leaves none
    // behind.
    chatRowB.clear();
    cmdCenter.reset();
    chat.centreCommand.reset();
    const std::string line = dialogLines.get(chatLineIndex);
    // A link is tested before a name, so a line that has both opens the link.
    if (line.find("http://") != std::string::npos) {
        cmdCenter = std::make_shared<Command>("Mở link", 12000);
        if (!GameCanvas::isTouch) chat.centreCommand = std::make_shared<Command>("Mở link", 12000);
        return;
    }
    if (line.find('@') == std::string::npos) return;
    // The speaker's name follows the first "@" after the line's two leading characters.
    std::string rest = utf8::substring(line, 2, utf8::length(line));
    const auto first = rest.find_first_not_of(' ');
    rest = first == std::string::npos ? "" : rest.substr(first, rest.find_last_not_of(' ') - first + 1);
    std::string name;
    if (const auto at = rest.find('@'); at != std::string::npos) {
        name = rest.substr(at + 1);
        // The name ends at the first blank: "@Hero hello" gives "Hero".
        if (const auto blank = name.find(' '); blank != std::string::npos) name.resize(blank);
    }
    // No command is offered for one's own lines.
    if (name.empty() || name == Char::me()->name) return;
    chatRowB = name;
    cmdCenter = std::make_shared<Command>("Chọn", 12009, std::any(name));
    if (!GameCanvas::isTouch) chat.centreCommand = std::make_shared<Command>("Chọn", 12009, std::any(name));
}

void GameScr::chooseSkillAuto(const std::shared_ptr<Skill>& skill) {
    if (!skill || !GameCanvas::isNewInterface) return;
    Char& c = *Char::me();
    // The choice is sent only if the skill differs from the current one or the current one was not
    // the last chosen here, so repeated calls with the same skill send nothing.
    if (skill != c.currentSkill || c.currentSkill != lastChosenSkill)
        if (const auto t = skill->getTemplate()) RequestSender::getInstance().sendSkillChoice(t->type);
    c.currentSkill = skill;
    lastChosenSkill = skill;
    pressedSkillSlot = -1;
}

void GameScr::startKind3Skill(const std::shared_ptr<Skill>& skill) {
    Char& c = *Char::me();
    // On these two maps a character with pkMode 0 starts no skill; chooseAndFire has the same
    // rule.
    if ((TileMap::mapId == 112 || TileMap::mapId == 113) && c.pkMode == 0) return;
    if (!checkSkillUsable(skill)) return;
    pressedSkillSlot = -1;
    if (!skill) return;
    if (const auto t = skill->getTemplate()) RequestSender::getInstance().sendSkillChoice(t->type);
    resetOnMapEntry();
    c.currentSkill = skill;
    // A kind-3 skill plays the current skill's animation; its hits send no attack request.
    c.castCurrentSkill();
    // Ends any running repeat, as fireRepeat does not repeat this kind.
    autoActionDelay = 0;
}

void GameScr::chooseAndFire(const std::shared_ptr<Skill>& skill, int32_t attackKind) {
    Char& c = *Char::me();
    if ((TileMap::mapId == 112 || TileMap::mapId == 113) && c.pkMode == 0) return;
    const auto current = c.currentSkill ? c.currentSkill->getTemplate() : nullptr;
    // The skill held so far decides here, not the one passed in.
    if (current && current->isKind3()) {
        startKind3Skill(skill);
        return;
    }
    pressedSkillSlot = -1;
    if (!skill) return;
    // The choice is sent before fire runs, so the request naming the skill goes out ahead of the
    // attack.
    if (const auto t = skill->getTemplate()) RequestSender::getInstance().sendSkillChoice(t->type);
    resetOnMapEntry();
    c.currentSkill = skill;
    fire(attackKind, true);
}

// Sorts the own skills in place by their template's type, lowest first. A missing skill or
// template counts as 0 and so moves to the front of the positive types.
void GameScr::sortSkills() {
    auto& skills = Char::me()->skills;
    const auto id = [](const std::shared_ptr<Skill>& s) {
        const auto t = s ? s->getTemplate() : nullptr;
        return t ? int32_t(t->type) : 0;
    };
    const int32_t n = skills.size();
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = i + 1; j < n; ++j)
            if (id(skills.get(j)) < id(skills.get(i))) {
                // Whenever a later skill is smaller the two change places at once: types 3, 1, 2
                // become 1, 3, 2 and then 1, 2, 3. The local copy keeps the first skill alive
                // while its place is overwritten.
                const auto a = skills.get(i);
                skills.set(i, skills.get(j));
                skills.set(j, a);
            }
}
