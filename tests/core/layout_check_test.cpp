// The layout check that the start road's screens are held to: a table of drawn texts and boxes,
// each with the fault it must report (or none); and the canvas's own menu and message dialog,
// drawn with the real fonts at 480 x 320 and 1024 x 600 on desktop and 1280 x 720 on a phone, with
// long captions and messages, keep their texts in their slots and their box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Menu.h"
#include "core/MessageDialog.h"
#include "core/WidgetFixture.h"
#include "support/CanvasLayout.h"
#include "support/DrawRecording.h"
#include "support/LayoutCheck.h"

using host::testing::DrawCall;

namespace {

// One row of the table. The last number of each text is its place in the sequence of draw calls,
// which decides whether the text was drawn before or after a frame's body.
struct Case {
    const char* name;
    std::vector<test::DrawnText> texts;
    // Filled on a fresh check of a 200 x 100 screen at zoom 1.
    void (*boxes)(test::LayoutCheck&);
    std::vector<DrawCall> calls;
    // A part of the one fault expected, or "" for none.
    const char* fault;
};

// Stands for the body of a frame. In the cases it covers 2 to 98 by 2 to 48, just inside the
// panel's 100 x 50, and the check takes what is drawn from there on as the frame's own.
DrawCall fill(float x, float y, float w, float h) {
    DrawCall c;
    c.op = DrawCall::Op::FillRect;
    c.dst = {x, y, w, h};
    return c;
}

// A call that draws nothing the check looks at (the text's own label, say).
DrawCall other() {
    DrawCall c;
    c.op = DrawCall::Op::DrawLabel;
    return c;
}

// Spans x 10 to 60 and y 10 to 30. A caption from x 15 to 45 fits; one from 5 to 65 sticks out on
// both sides.
void button(test::LayoutCheck& c) { c.box("the button", IntRect(10, 10, 50, 20)); }
// Ends at x 100, so a text at 70 that is 40 wide reaches 110 and passes it, provided the text
// belongs to the panel.
void panel(test::LayoutCheck& c) { c.frame("the panel", IntRect(0, 0, 100, 50), {}); }
// The button takes x 10 to 40 and y 30 to 45, so the text at (12, 32) with size 20 x 10 lies
// wholly beneath it.
void panelWithButton(test::LayoutCheck& c) { c.frame("the panel", IntRect(0, 0, 100, 50), {IntRect(10, 30, 30, 15)}); }

}  // namespace

TEST(LayoutCheck, ReportsEachKindOfFaultAndPassesWhatIsLaidOutWell) {
    // Each row is built to raise one fault at most. Two pairs differ in a single respect: equal
    // texts one unit apart pass as a shadow while different texts that overlap do not, and the
    // same text outside the panel is a fault with call number 2 but not with 0, because the body
    // is call 1.
    const Case cases[] = {
        {"a caption inside its button", {{"OK", {15, 12, 30, 10}, 0}}, button, {}, ""},
        {"a caption wider than its button", {{"Quên M.khẩu", {5, 12, 60, 10}, 0}}, button, {}, "passes the button"},
        {"a text cut by the screen's top", {{"Tải", {10, -1, 30, 10}, 0}}, button, {}, "leaves the screen"},
        {"two texts of one frame overlap",
         {{"SẴN SÀNG", {10, 10, 40, 12}, 1}, {"Đã kết nối", {10, 20, 40, 12}, 1}},
         panel,
         {fill(2, 2, 96, 46)},
         "overlap in the panel"},
        {"a shadow and its text may overlap",
         {{"Chữ", {10, 10, 40, 12}, 1}, {"Chữ", {10, 11, 40, 12}, 1}},
         panel,
         {fill(2, 2, 96, 46)},
         ""},
        {"a frame's text under its button",
         {{"dòng cuối", {12, 32, 20, 10}, 1}},
         panelWithButton,
         {fill(2, 2, 96, 46)},
         "runs under a button"},
        {"what the screen drew before the frame's body is not the frame's",
         {{"Vào game", {70, 10, 40, 10}, 0}},
         panel,
         {other(), fill(2, 2, 96, 46)},
         ""},
        {"what the frame draws over its body is",
         {{"Vào game", {70, 10, 40, 10}, 2}},
         panel,
         {other(), fill(2, 2, 96, 46)},
         "passes the panel"},
        {"a button across a frame's edge",
         {},
         [](test::LayoutCheck& c) { c.frame("the panel", IntRect(0, 0, 100, 50), {IntRect(40, 40, 20, 20)}); },
         {},
         "crosses the edge of the panel"},
        {"buttons sitting on the bottom edge by design",
         {},
         [](test::LayoutCheck& c) {
             // From y 38 with height 24 the centre is at 50, exactly the dialog's bottom edge.
             c.frame("the dialog", IntRect(0, 0, 100, 50), {IntRect(40, 38, 20, 24)}, test::LayoutCheck::Buttons::OnBottomEdge);
         },
         {},
         ""},
        {"such a button off the edge",
         {},
         [](test::LayoutCheck& c) {
             // From y 30 with height 24 the centre is at 42, 8 above the edge. The button still
             // crosses the edge, so crossing alone is not enough.
             c.frame("the dialog", IntRect(0, 0, 100, 50), {IntRect(40, 30, 20, 24)}, test::LayoutCheck::Buttons::OnBottomEdge);
         },
         {},
         "not centred on the bottom edge"},
        {"a button under the screen's bottom",
         {},
         [](test::LayoutCheck& c) { c.box("the close button", IntRect(80, 90, 40, 20)); },
         {},
         "the close button (80, 90, 40 x 20) leaves the screen"},
        {"a menu slot scrolled off the screen",
         {},
         [](test::LayoutCheck& c) { c.box("the slot", IntRect(190, 40, 60, 60), true); },
         {},
         ""},
        {"a frame above the screen",
         {},
         [](test::LayoutCheck& c) { c.frame("the form", IntRect(20, -20, 100, 90), {}); },
         {},
         "the form (20, -20, 100 x 90) leaves the screen"},
    };
    for (const Case& k : cases) {
        // A new check for each row, or the boxes of earlier rows would add their faults to this
        // one.
        test::LayoutCheck check(1, 200, 100);
        k.boxes(check);
        const auto faults = check.faults(k.texts, k.calls);
        if (std::string(k.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << k.name << ": " << (faults.empty() ? "" : faults[0]);
        } else {
            // Exactly one fault, so a row also fails when its mistake is reported twice or under a
            // second heading. The assertion guards faults[0] below and ends the whole test,
            // leaving the later rows unrun.
            ASSERT_EQ(faults.size(), 1u) << k.name;
            EXPECT_NE(faults[0].find(k.fault), std::string::npos) << k.name << ": " << faults[0];
        }
    }
}

namespace {

// The window in device pixels. The check gets these numbers together with the zoom, not the
// logical size.
struct Size {
    int w, h;
    host::Platform platform;
};

class CanvasLayout : public widgettest::WidgetTest, public ::testing::WithParamInterface<Size> {
protected:
    // The options must be ready before the base is built. That is why realFonts is static: it is
    // called while no object exists yet.
    CanvasLayout() : WidgetTest(realFonts(coretest::fixedText(GetParam().w, GetParam().h, GetParam().platform))) {}
    static test::HarnessOptions realFonts(test::HarnessOptions o) {
        // The fixture's default text has fixed metrics. Whether a caption fits depends on real
        // glyph widths, so they are switched back on here.
        o.fixedMetricsText = false;
        return o;
    }
    // Call it with the menu or dialog already open. It draws first and then compares the recorded
    // texts with the boxes of what is open; view merely names the case in messages.
    void expectLaidOutWell(const std::string& view) {
        h.frames(2);
        test::LayoutCheck check(DrawContext::zoom, GetParam().w, GetParam().h);
        // This assertion leaves the helper, not the calling test, so the test goes on with its
        // next view. The faults below are each added as a failure of their own, so one run lists
        // them all.
        ASSERT_TRUE(test::addCanvasLayer(check)) << view;
        for (const auto& fault : check.faults(recording.texts(), recording.calls())) ADD_FAILURE() << view << ": " << fault;
    }
    test::DrawRecording recording;
};

}  // namespace

TEST_P(CanvasLayout, TheMenuAndTheMessageDialogKeepLongTextsInTheirSlotsAndBox) {
    // The captions cover lines broken by hand, a long one that has to wrap, and short ones.
    ObjectList<std::shared_ptr<Command>> list;
    for (const char* caption : {"Đăng ký\ntài khoản\nmới", "Quên M.khẩu", "Website\ndiễn đàn", "Nói chuyện với bạn bè",
                                "Thoát"})
        list.add(std::make_shared<Command>(caption, 1));
    auto& menu = *GameCanvas::menu;
    menu.show(std::move(list), 0);
    // Slots that are still rising are not at their final place and would be measured there. The
    // limit of 60 frames keeps a menu that does not settle from hanging the test.
    for (int i = 0; i < 60 && menu.isSliding(); ++i) h.frame();
    expectLaidOutWell("the menu");
    // Closed before the dialogs open, so that the next checks are about the dialog alone.
    menu.hide();

    // Makes a new command on each call, so the dialog's two buttons are separate objects.
    const auto ok = [] { return std::make_shared<Command>("OK", GameCanvas::instance, 8882); };
    // From one short line, through a sentence that must wrap, to a message with its own line
    // breaks and an empty line. The same dialog object shows them one after the other, so its box
    // has to follow each new text.
    for (const char* text : {"Bạn chưa nhập tên nhân vật",
                             "Tài khoản cần 6-20 ký tự, chỉ gồm chữ a-z, số và dấu gạch dưới.",
                             "Đăng ký thành công!\nTài khoản: nguoichoi\nMật khẩu: ********\nHãy chụp lại để lưu tên tài "
                             "khoản và ghi nhớ mật khẩu vừa nhập.\n\nHệ thống sẽ tự động đăng nhập sau\n10 giây."}) {
        GameCanvas::messageDialog->setMessage(text, ok(), nullptr, ok());
        GameCanvas::currentDialog = GameCanvas::messageDialog;
        expectLaidOutWell(text);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CanvasLayout,
                         ::testing::Values(Size{480, 320, host::Platform::Desktop}, Size{1024, 600, host::Platform::Desktop},
                                           Size{1280, 720, host::Platform::Phone}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                             // The names must differ within the suite. Width and height are enough
                             // for the three sizes here; the same size on a second platform would
                             // need the platform in its name. The x keeps the name to letters and
                             // digits, as GoogleTest requires.
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });
