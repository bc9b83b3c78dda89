/*
 * Runs the static reset functions of the program's classes in a fixed order, in three scopes:
 * everything an entry object uses, the automation alone, and what belongs to the process.
 * resetAllState ends with resetAutomation, while resetProcessStart stands apart and neither calls
 * the other. To get the state of a process that has not started, a caller needs both. Nothing
 * checks that a class has joined: a forgotten line still compiles, and the old values carry over
 * into the next entry object.
 */
#include "core/StateReset.h"

#include "auto/ModSettings.h"
#include "auto/XmapController.h"
#include "auto/XmapChat.h"
#include "auto/XmapData.h"
#include "auto/AutoAttack.h"
#include "auto/AutoPickup.h"
#include "auto/AutoPlay.h"
#include "auto/AutoPosition.h"
#include "base/DebugLog.h"
#include "base/GameUtil.h"
#include "base/Guard.h"
#include "base/ScrambleCodec.h"
#include "base/StaticTables.h"
#include "base/SystemUtil.h"
#include "base/VargoUtil.h"
#include "core/CardTopUpScreen.h"
#include "core/CharSelectPanel.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/ClanMessage.h"
#include "core/Command.h"
#include "core/CommandHolder.h"
#include "core/CreateChar.h"
#include "core/DeviceInfo.h"
#include "core/DisplayScaler.h"
#include "core/GameCanvas.h"
#include "core/Key.h"
#include "core/LuckyWheelScr.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/Midlet.h"
#include "core/NoticeBox.h"
#include "core/SceneSwitcher.h"
#include "core/ScreenBase.h"
#include "core/ServerInputForm.h"
#include "core/TaskRunner.h"
#include "core/TextInput.h"
#include "core/UiPainter.h"
#include "dispatch/Controller.h"
#include "dispatch/DataSets.h"
#include "dispatch/ImageHandlers.h"
#include "dispatch/LoginHandlers.h"
#include "dispatch/RecordHandlers.h"
#include "dispatch/ScreenHandlers.h"
#include "game/GameScr.h"
#include "game/GuideArrow.h"
#include "game/InfoMessageBox.h"
#include "game/HudSideBoxes.h"
#include "game/UIZone.h"
#include "media/CanvasBase.h"
#include "media/CharEffect.h"
#include "media/ClanIconTemplate.h"
#include "media/DrawContext.h"
#include "media/FlashText.h"
#include "media/FontStyle.h"
#include "media/GuiScale.h"
#include "media/ImageLoader.h"
#include "media/ImageRequests.h"
#include "media/ImageSource.h"
#include "media/NamedImageStore.h"
#include "media/OsselUi.h"
#include "media/ResourceLoader.h"
#include "media/SoundClip.h"
#include "media/SoundFunc.h"
#include "media/TextTable.h"
#include "media/VietnameseTexts.h"
#include "net/ClientToken.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "net/MessageHandler.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "net/Session.h"
#include "net/WebIP.h"
#include "panel/TabPanel.h"
#include "start/LoginScr.h"
#include "start/NamedEntry.h"
#include "start/NewLoginForm.h"
#include "start/NewStartScr.h"
#include "start/NewStartTheme.h"
#include "start/Registration.h"
#include "start/ServerSelectScr.h"
#include "ui2/AuctionPanel.h"
#include "ui2/ChatPanel.h"
#include "ui2/ClanIconPicker.h"
#include "ui2/ClanPanel.h"
#include "ui2/DelayedAction.h"
#include "ui2/GameSettings.h"
#include "ui2/InfoBodyPanel.h"
#include "ui2/InterfaceChoiceScr.h"
#include "ui2/IvraChest.h"
#include "ui2/IvraClanRequests.h"
#include "ui2/IvraHud.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraMode.h"
#include "ui2/IvraSkin.h"
#include "ui2/IvraUpgrade.h"
#include "ui2/LoadingScr.h"
#include "ui2/LuckyWheelPanel.h"
#include "ui2/MailPanel.h"
#include "ui2/NewsTicker.h"
#include "ui2/PhucLoiPanel.h"
#include "ui2/RankBoard.h"
#include "ui2/RewardReveal.h"
#include "ui2/ScrollState.h"
#include "ui2/SeedTimer.h"
#include "ui2/SettingsPanel.h"
#include "world/BgEffect.h"
#include "world/BgItem.h"
#include "world/Char.h"
#include "world/EffectList.h"
#include "world/SkillEffect.h"
#include "world/BigBoss.h"
#include "world/EffectMob.h"
#include "world/Gorun.h"
#include "world/LeapMob.h"
#include "world/GroundItem.h"
#include "world/ItemTemplateTable.h"
#include "world/Mob.h"
#include "world/MoveMarker.h"
#include "world/MagicTree.h"
#include "world/Npc.h"
#include "world/ParticleSystem.h"
#include "world/Projectile.h"
#include "world/MobCaptcha.h"
#include "world/ShipEffect.h"
#include "world/ShipTransportScr.h"
#include "dispatch/SceneryHandlers.h"
#include "start/RadarScreen.h"
#include "world/SkillTable.h"
#include "world/PopupBase.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

// The calls run straight through with no handler, so an exception from one reset would leave the
// later classes with their old state. A reset that drops the last reference to an object also runs
// its destructor here, when the groups above are already back at their starting values.
void StateReset::resetAllState() {
    // base/
    VargoUtil::resetState();
    guard::resetState();
    DebugLog::resetState();
    GameUtil::resetState();
    ScrambleCodec::resetState();
    StaticTables::resetState();
    SystemUtil::resetState();
    // net/
    GameSession::resetState();
    Message::resetState();
    MessageHandler::resetState();
    RequestSender::resetState();
    SecondSession::resetState();
    Session::resetState();
    WebIP::resetState();
    // media/
    CanvasBase::resetState();
    CharEffect::resetState();
    ClanIconTemplate::resetState();
    DrawContext::resetState();
    FlashText::resetState();
    // Text drawing depends on these shared styles. SystemUtil::paintFloatingTexts skips a text
    // whose style is null, but ServerInputForm::layout uses brownMedium directly, so the styles
    // must exist again before a form is laid out.
    FontStyle::resetState();
    GuiScale::resetState();
    ImageLoader::resetState();
    ImageRequests::resetState();
    ImageSource::resetState();
    NamedImageStore::resetState();
    ResourceLoader::resetState();
    SoundClip::resetState();
    SoundFunc::resetState();
    TextTable::resetState();
    VietnameseTexts::resetState();
    // dispatch/
    Controller::resetState();
    DataSets::resetState();
    ImageHandlers::resetState();
    LoginHandlers::resetState();
    RecordHandlers::resetState();
    // ScreenHandlers, Controller, ImageHandlers and LoginHandlers hold the callback slots that
    // ScreenHooks::install fills. Slots emptied by their resets stay empty until install runs
    // again, which happens when a new canvas is made.
    ScreenHandlers::resetState();
    SceneryHandlers::resetState();
    // world/
    BgEffect::resetState();
    BgItem::resetState();
    Char::resetState();
    EffectList::resetState();
    // EffectList, SkillEffectList and SkillEffect are separate classes, and each needs its own
    // call.
    SkillEffectList::resetState();
    SkillEffect::resetState();
    BigBoss::resetState();
    EffectMob::resetState();
    LeapMob::resetState();
    Gorun::resetState();
    GroundItem::resetState();
    ItemTemplateTable::resetState();
    Mob::resetState();
    MoveMarker::resetState();
    Npc::resetState();
    MagicTree::resetState();
    ParticleSystem::resetState();
    Projectile::resetState();
    ShipEffect::resetState();
    ShipTransportScr::resetState();
    MobCaptcha::resetState();
    SkillTable::resetState();
    PopupBase::resetState();
    TileMap::resetState();
    WorldPopup::resetState();
    // game/
    GameScr::resetState();
    GuideArrow::resetState();
    HudSideBoxes::resetState();
    InfoMessageBox::resetState();
    UIZone::resetState();
    // core/
    CardTopUpScreen::resetState();
    // The character list is static and is filled by the onCharacterList hook, so it would
    // otherwise outlive the entry object that received it.
    CharSelectPanel::resetState();
    ChatPopup::resetState();
    ChatTextField::resetState();
    ClanMessage::resetState();
    Command::resetState();
    CommandHolder::resetState();
    CreateChar::resetState();
    DeviceInfo::resetState();
    DisplayScaler::resetState();
    GameCanvas::resetState();
    Key::resetState();
    LuckyWheelScr::resetState();
    Main::resetState();
    Menu::resetState();
    Midlet::resetState();
    NoticeBox::resetState();
    // These fields are shared by all screens, and a derived class's reset need not touch them:
    // ServerInputForm's only drops its instance. textFieldHeight returns to 0, so a form laid out
    // before it is set again gets fields 0 + 2 = 2 high.
    ScreenBase::resetState();
    // Drops only the class's own reference; a form that another shared pointer still holds lives
    // on until that one goes too.
    ServerInputForm::resetState();
    TextInput::resetState();
    UiPainter::resetState();
    // panel/
    TabPanel::resetState();
    // start/
    LoginScr::resetState();
    NamedEntry::resetState();
    NewLoginForm::resetState();
    NewStartScr::resetState();
    NewStartTheme::resetState();
    RadarScreen::resetState();
    Registration::resetState();
    ServerSelectScr::resetState();
    // ui2/
    AuctionPanel::resetState();
    ChatPanel::resetState();
    ClanPanel::resetState();
    DelayedAction::resetState();
    GameSettings::resetState();
    InfoBodyPanel::resetState();
    InterfaceChoiceScr::resetState();
    IvraChest::resetState();
    IvraClanRequests::resetState();
    IvraHud::resetState();
    IvraImages::resetState();
    IvraItemGrid::resetState();
    IvraMode::resetState();
    IvraSkin::resetState();
    IvraUpgrade::resetState();
    LoadingScr::resetState();
    LuckyWheelPanel::resetState();
    MailPanel::resetState();
    NewsTicker::resetState();
    PhucLoiPanel::resetState();
    RankBoard::resetState();
    RewardReveal::resetState();
    ScrollState::resetState();
    // The calls in this group do not follow name order strictly, so search for the class name
    // before adding a line.
    ClanIconPicker::resetState();
    SeedTimer::resetState();
    SettingsPanel::resetState();
    // A new automation class gets its line in resetAutomation, not here; this call then covers it
    // in the full reset as well.
    resetAutomation();
}

// Touches only the automation classes, so tests can call it in the middle of a world without
// disturbing the canvas, the session or the map. It runs ModSettings::resetState but not its
// resetProcessStart, so what that class keeps for the process survives.
void StateReset::resetAutomation() {
    ModSettings::resetState();
    XmapController::resetState();
    XmapChat::resetState();
    XmapData::resetState();
    AutoAttack::resetState();
    AutoPickup::resetState();
    AutoPlay::resetState();
    AutoPosition::resetState();
}

// Main and ModSettings appear here and also in the full reset, through different functions,
// because they hold both kinds of state. A new field in either must go into the function that
// matches its lifetime. ClientToken, SceneSwitcher, TaskRunner and OsselUi are reset only here.
void StateReset::resetProcessStart() {
    Main::resetProcessStart();
    ModSettings::resetProcessStart();
    ClientToken::resetProcessStart();
    SceneSwitcher::resetProcessStart();
    // The next TaskRunner::getInstance makes a new runner and adds it to the scene service in use
    // at that time. Without this, a test with fresh services would keep a runner that was added
    // only to the earlier ones.
    TaskRunner::resetProcessStart();
    OsselUi::resetProcessStart();
}
