#include "game/ui/effects/display_tools.h"

#include "core/strings.h"
#include "game/global/edition_checks.h"
#include "game/global/global_config.h"
#include "game/global/image_tools.h"
#include "game/global/textures.h"
#include "platform/assets/asset_store.h"

namespace {
constexpr int kTextMargin = 6;
}

Ref<Image> DisplayTools::newImg(std::string_view res, double x, double y) {
    return centred(GlobalFunction::createImage(Tools::withFrameNumber(res)), {x, y});
}

Ref<FrameClip> DisplayTools::newMc(std::string_view res, double x, double y, double fps, bool removeSelf) {
    std::vector<Texture> frames = AssetStore::shared().textures(res);
    if (frames.empty()) return nullptr;
    const auto clip = centred(make<FrameClip>(std::move(frames), fps), {x, y});
    clip->setClock(nullptr);
    if (clip->numFrames() == 1) clip->pause();
    clip->setLoops(!removeSelf);
    if (removeSelf) clip->on(Events::kComplete, clip, &FrameClip::dispose);
    return clip;
}

Ref<TextField> DisplayTools::newTextField(std::string info, std::string font, int size, Color color, double x, double y,
                                          double width, double height) {
    size = GlobalFunction::getPF_Size(size);
    if (width < 0) width = static_cast<double>(textLength(info)) * size + kTextMargin;
    if (height < 0) height = size + kTextMargin;
    if (font.empty()) font = GlobalConfig::FONT_0;
    return centred(make<TextField>(width, height, std::move(info), std::move(font), size, color), {x, y});
}
