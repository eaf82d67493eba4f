/*
 * Builds the scenery of the lanes: the ground picture with its tint, the gates that close a lane,
 * and the lines between lanes. The ground can be replaced during a battle by a fade through black.
 * Gates and separators are guarded against being added twice.
 */
#include "battle/scene/lane_layers.h"

#include "battle/scene/game_map_config.h"
#include "battle/scene/game_map_layer.h"
#include "core/numbers.h"
#include "core/random.h"
#include "core/strings.h"
#include "game/global/main_config.h"
#include "game/global/textures.h"
#include "game/ui/effects/display_tools.h"
#include "platform/render/filter.h"

using namespace GameMapConfig;

namespace {

constexpr double kCrossFadeSeconds = 1;

std::shared_ptr<const Filter> filterOf(BgLayer::Mood mood) {
    // clang-format off
    switch (mood) {
        case BgLayer::Mood::wanderer:
            // Each group of five numbers makes one output channel from red, green, blue, alpha and
            // a constant. The last group keeps alpha as it is.
            return Filter::color({{.8, .2, .6, 0, 0,  .2, .2, .3, 0, 0,  .25, .4, .25, 0, 0,  0, 0, 0, 1, 0}});
        case BgLayer::Mood::event:
            return Filter::color({{.5, .1, .1, 0, 0,  .2, .8, .2, 0, 0,  .3, .3, .9, 0, 0,  0, 0, 0, 1, 0}});
        case BgLayer::Mood::hard:
            return Filter::color({{1, .5, .1, 0, 0,  .2, .5, .5, 0, 0,  .3, .2, .5, 0, 0,  0, 0, 0, 1, 0}});
        default: return nullptr;
    }
    // clang-format on
}

std::string existingMap(std::string_view mapId) {
    const auto known = split(MainConfig::$map_id, ",");
    // An empty list cannot be checked against or drawn from, so the id is then taken as it is. An
    // id that is not in the list gives way to a random one that is.
    if (known.empty() || std::ranges::find(known, mapId) != known.end()) return std::string(mapId);
    return std::string(known[Random::below(static_cast<int>(known.size()))]);
}

}  // namespace

double groundHeight() {
    return FIGHT_HEIGHT() * (1 + FIGHT_EXTRA_Y);
}

void BgLayer::init(std::string_view mapId, Mood mood) {
    putBg(mapId);
    // The filter sits on the layer and not on the picture, so it also covers a ground that
    // changeBg() brings later.
    setFilter(GlobalStaticConst::$isHightOS ? nullptr : filterOf(mood));
}

void BgLayer::putBg(std::string_view mapId) {
    if (mapId.empty()) return;
    // A leading minus asks for the mirrored picture: "-12" shows map "12" flipped.
    const bool mirrored = mapId.starts_with('-');
    const std::string name = existingMap(mapId.substr(mirrored ? 1 : 0));
    Image* picture = add(GlobalFunction::createImage(name), {});
    picture->setName(name);
    // With the pivot in the middle of the top edge, the flip below leaves the picture in place.
    picture->setPivot(picture->width() / 2, 0);
    picture->setSize(FIGHT_WIDTH(), groundHeight());
    if (mirrored) picture->setScaleX(-picture->scaleX());
    mImgBg = picture;
}

void BgLayer::changeBg(std::string_view mapId, double delay) {
    Image* old = mImgBg.get();
    if (!old || mapId.empty()) return;
    // It stays, black, until the new one is opaque: the screens' background must not show through.
    battleTween(old, kCrossFadeSeconds).tintTo({0, 0, 0}).delay(delay);
    // From here mImgBg is the new picture, while the old one lives on under it. The old one
    // darkens for 1 s after the delay, the new one fades in during the next second, and then the
    // old one is disposed of.
    putBg(mapId);
    mImgBg->setAlpha(0);
    battleTween(mImgBg.get(), kCrossFadeSeconds).fadeTo(1).delay(delay + kCrossFadeSeconds).onComplete(old, [old] {
        old->dispose();
    });
}

bool AvatarLayer::addClose() {
    // The first call returns true and later ones false. A lane without a clip rectangle counts as
    // closed too, but gets no gates.
    if (std::exchange(mIsClose, true)) return false;
    if (parent() && parent()->clipRect()) {
        for (const int side : {-1, 1}) addGate(parent()->clipRect()->width, side);
    }
    return true;
}

void AvatarLayer::addGate(double laneWidth, int side) {
    struct Swing {
        /// From the lane's middle, in widths of the gate.
        double distance;
        double seconds;
        Ease ease;
    };
    constexpr Swing kSlam[] = {
        {0.8, 0.3, Ease::in}, {0.42, 0.1, Ease::out}, {0.47, 0.1, Ease::inOut}, {0.42, 0.1, Ease::inOut}};

    // In a lane 200 wide a gate is 120 wide and comes to rest 0.42 * 120 = 50.4 from the middle.
    // Half of it is 60, so it reaches 9.6 past the middle and overlaps its twin. The slam takes
    // 0.6 s.
    const double width = 0.6 * laneWidth;
    const double height = FIGHT_HEIGHT() + 150;
    // One hangs lower than the other, so that their bars mesh.
    Image* gate = add(DisplayTools::newImg("lineClose"), {side * 1.5 * width, (0.5 + side * 0.013) * height - 50});
    gate->setName("gate");
    gate->setSize(width, height);
    gate->setScaleX(-side * gate->scaleX());
    double delay = 0;
    for (const Swing& swing : kSlam) {
        battleTween(gate, swing.seconds).xTo(side * swing.distance * width).ease(swing.ease).delay(delay);
        delay += swing.seconds;
    }
}

void LineLayer::addLineFg(int lanes) {
    if (numChildren() > 0) return;
    // Separators stand only between lanes: 3 lanes in a view 600 wide get them at 200 and 400, and
    // a single lane gets none.
    for (int i = 1; i < lanes; ++i) {
        Image* separator = add(DisplayTools::newImg("lineFg"), {roundHalfUp(FIGHT_WIDTH() * i / lanes), 0});
        separator->setPivot(separator->pivot().x, 0);
        separator->setHeight(groundHeight());
    }
}
