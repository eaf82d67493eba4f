#include <gmock/gmock.h>

#include "drive/scene_search.h"
#include "game/global/ui_factories.h"
#include "platform/device/device.h"
#include "platform/host/host.h"
#include "platform/scene/container.h"
#include "platform/text/text_field.h"

using testing::HasSubstr;
using testing::Not;

namespace {

/// A screen of an empty stage, in the layer where screens stand, so that its words are read as one screen's.
class Crowding : public testing::Test {
protected:
    ~Crowding() override { Device::reset(); }

    Container& screen() {
        auto* layer = host.stage()->add<Container>();
        return *layer->add<Container>();
    }

    Host host{{.offscreen = true}};
};

TEST_F(Crowding, WordsOverWordsAreReportedUnlessOneFadesOutOrShadowsTheOther) {
    struct Case {
        double first, second, holder;
        std::string secondWords;
        double shift;
        bool reported;
    };
    // Two labels that take turns in one place are mid-fade whenever both are partly seen; a title's shadow is its own
    // words a few pixels off.
    for (const Case& c :
         {Case{1, 1, 1, "Lv.MAX", 0, true}, Case{0.3, 0.7, 1, "Lv.MAX", 0, false},
          Case{0.5, 0.5, 1, "Lv.MAX", 0, false}, Case{1, 1, 0.4, "Lv.MAX", 0, false},
          Case{0.8, 0.9, 1, "Lv.MAX", 0, true}, Case{1, 1, 1, "Lv.38", 3, false}, Case{1, 1, 1, "Lv.38", 12, true}}) {
        Container& words = screen();
        words.setAlpha(c.holder);
        words.add(GlobalFunction::createTextField(200, 30, "Lv.38", {}, 20), {0, 0})->setAlpha(c.first);
        words.add(GlobalFunction::createTextField(200, 30, c.secondWords, {}, 20), {c.shift, c.shift})
            ->setAlpha(c.second);
        const std::string crowded = SceneSearch::crowding();
        EXPECT_EQ(crowded.find("overlap") != std::string::npos, c.reported)
            << c.first << ' ' << c.second << ' ' << c.holder << ' ' << c.secondWords << ' ' << c.shift << '\n'
            << crowded;
        words.parent()->dispose();
    }
}

TEST_F(Crowding, WordsHiddenBelowAClippedBoxAreNotOffTheStage) {
    Container& words = screen();
    const double below = host.stage()->size().height - 40;
    words.setClipRect(Rect{0, below, 300, 40});
    words.add(GlobalFunction::createTextField(300, 400, "long\nlong\nlong\nlong\nlong\nlong\nlong\nlong", {}, 30),
              {0, below});
    EXPECT_THAT(SceneSearch::crowding(), Not(HasSubstr("off the stage")));

    words.setClipRect(std::nullopt);
    EXPECT_THAT(SceneSearch::crowding(), HasSubstr("off the stage"));
}

}  // namespace
