/*
 * Shows a download's state as two lines of text, the status above and the bytes below. `offerOn`
 * builds nothing itself: it stores four callbacks in `GlobalPFANE`, the first of which adds the
 * object to the layer. The other three find it through one static weak reference, so they do
 * nothing before it exists or once it is gone.
 */
#include "app/download_texts.h"

#include "core/strings.h"
#include "editions/global_pfane.h"
#include "platform/scene/stage.h"
#include "platform/text/text_field.h"

namespace {

constexpr char kFont[] = "Droid Sans Fallback";
constexpr double kFontSize = 34;
constexpr Color kWhite = 0xFFFFFF;
constexpr double kFromBottom = 300;
constexpr double kStatusHeight = 200;
constexpr double kGap = 10;
constexpr double kProgressHeight = 50;

// Rounds down to two decimals, so that 1600000 bytes, about 1.5259 megabytes, becomes 1.52.
std::string megabytes(double bytes) {
    return concat(std::floor(bytes / 1024 / 1024 * 100) / 100, "MB");
}

}  // namespace

void DownloadTexts::offerOn(Container* layer) {
    static Weak<DownloadTexts> shown;
    GlobalPFANE::$setTxtsFun = whileAlive(layer, [layer] {
        // A repeated call keeps the object that is already up, with its texts.
        if (!shown) shown = layer->add<DownloadTexts>();
    });
    GlobalPFANE::$statusFun = [](const std::string& status) {
        if (shown) shown->setStatusTxt(status);
    };
    GlobalPFANE::$progressSetFun = [](double bytesDone, double bytesTotal) {
        if (shown) shown->setProgressTxt(bytesDone, bytesTotal);
    };
    GlobalPFANE::$progressdelFun = [] {
        if (shown) shown->dispose();
    };
}

DownloadTexts::DownloadTexts() {
    const Size stage = Stage::current()->size();
    setName("download");
    setY(stage.height - kFromBottom);
    mStatus = add<TextField>(stage.width, kStatusHeight, "", kFont, kFontSize, kWhite);
    mProgress = add<TextField>(stage.width, kProgressHeight, "", kFont, kFontSize, kWhite);
    mProgress->setY(kStatusHeight + kGap);
}

void DownloadTexts::setStatusTxt(const std::string& status) {
    mStatus->setText(status);
}

void DownloadTexts::setProgressTxt(double bytesDone, double bytesTotal) {
    mProgress->setText(concat(megabytes(bytesDone), " / ", megabytes(bytesTotal)));
}
