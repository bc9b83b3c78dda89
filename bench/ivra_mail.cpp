// The new interface's mailbox at zoom 2 on a software renderer: 50 received mails in the list (the
// rows it shows), the first open in the reading pane with its body and ten items (the strip's
// visible slots, glow frames loaded), the bottom bar, the side tabs and the money row, through
// MailPanel.paintPanel, beside the floor of PaintFloor.h (the frame's own SDL calls issued again).
// Reported: frames per second of both, the heap allocations of one frame once the images and texts
// are cached (the goal is none), and the ratio last.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "media/DrawContext.h"
#include "ui2/MailPanel.h"

#include "PaintFloor.h"

namespace {

constexpr int32_t kMails = 50, kItems = 10;

struct Scene {
    benchpaint::Stage stage{960, 600};
    Scene() {
        benchpaint::setSampleOptionKinds();
        MailPanel& p = MailPanel::getInstance();
        for (int32_t i = 0; i < kMails; ++i) {
            MailEntry m;
            m.id = 1000 + i;
            m.subject = "Quà của mùa lễ hội số " + std::to_string(i + 1);
            m.summary = "Lạc Vân gửi bạn " + std::to_string(i % kItems + 1) + " vật phẩm";
            m.sender = "Lạc Vân";
            m.content = "Chào bạn! Mùa lễ hội đã tới, mình gửi bạn ít quà để lên đường. Nhớ ghé suối phía đông "
                        "và hái vài bông hoa trước khi trời tối nhé.\nHẹn gặp lại ở làng.";
            m.note = "Hạn nhận: 7 ngày";
            m.read = i % 3 != 0;
            for (int32_t k = 0; k < (i == 0 ? kItems : i % 3); ++k) {
                m.items.push_back(benchpaint::sampleItem(k, k % 3 == 0 ? 1 : 150 * k * k));
            }
            p.received.push_back(std::move(m));
        }
        p.loaded = true;
        p.selectedMail = 0;
    }
    ~Scene() { MailPanel::resetState(); }
};

void paint() {
    DrawContext g;
    MailPanel::getInstance().paintPanel(g);
}

void BM_Mailbox(benchmark::State& state) {
    Scene scene;
    benchpaint::measure(state, scene.stage, "the mailbox", paint);
}
BENCHMARK(BM_Mailbox)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
