/*
 * Reads an optional XML file once and answers from the parsed tree. The constructor checks the
 * window's numbers at once, so a bad value stops the start instead of showing up later. `apply`
 * writes through two tables of pointers into `MainConfig`, and it has to run after the edition has
 * made its own choices there, or they would replace the file's.
 */
#include "app/override_file.h"

#include <stdexcept>

#include "core/files.h"
#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/main_config.h"
#include "platform/device/device.h"

namespace {

using namespace MainConfig;

constexpr int kDefaultHeight = 960;
/// Beyond these a window is of no use, and cannot be made.
constexpr double kMaxHeight = 4096;
constexpr double kMaxScale = 4;

// Each row ties an element's name to the variable it sets, so a new text or switch needs only a
// row here.
const std::pair<const char*, std::string*> kTexts[] = {
    {"server", &$SERVER_ADDRESS}, {"language", &$gameLanguage}, {"version", &VERSION_CURR}};
const std::pair<const char*, bool*> kSwitches[] = {{"isReSend", &$testReSend}, {"isAllBook", &$isAllBook},
                                                   {"isHideFPS", &$hideFPS},   {"isTest", &$isTest},
                                                   {"isEnglish", &$isEnglish}, {"isEA", &$isEA}};

void requireNumber(const XmlNode& element, double least, double most) {
    const double number = textToNumber(element.text);
    // An absent element passes. The range test is negated as a whole so that NaN, which fails
    // every comparison, is refused as well: a height of 960 passes, while 5000 throws.
    if (element && !(number >= least && number <= most)) {
        throw XmlNode::Error(concat(element.name, " must be a number from ", least, " to ", most));
    }
}

}  // namespace

OverrideFile::OverrideFile(const std::string& path) {
    const std::string file = path.empty() ? Device::configFolder() + "/qoz_ini.xml" : path;
    const std::optional<std::string> document = Files::read(file);
    if (!document) {
        if (!path.empty()) throw std::runtime_error(concat("The override file ", file, " cannot be read."));
        // The tree stays empty, so `apply` changes nothing and the height is the default.
        return;
    }
    try {
        mRoot = XmlNode::parse(*document);
        requireNumber(mRoot.child("height"), 1, kMaxHeight);
        requireNumber(mRoot.child("scale"), 0.1, kMaxScale);
    } catch (const XmlNode::Error& error) {
        throw std::runtime_error(concat("The override file ", file, " is malformed: ", error.what()));
    }
}

void OverrideFile::apply() const {
    for (const auto& [name, target] : kTexts) {
        // An element that is present wins even when its text is empty. An absent one leaves the
        // variable alone.
        if (const XmlNode& element = mRoot.child(name)) *target = element.text;
    }
    for (const auto& [name, target] : kSwitches) {
        // Only the exact text "1" switches on. Anything else, "true" included, switches off.
        if (const XmlNode& element = mRoot.child(name)) *target = element.text == "1";
    }
}

int OverrideFile::height() const {
    const XmlNode& element = mRoot.child("height");
    // The constructor has already held the number between 1 and 4096, so the cut fits an int.
    return element ? cutToInt(textToNumber(element.text)) : kDefaultHeight;
}

std::string OverrideFile::storeKey() const {
    return mRoot.child("storeKey").text;
}

double OverrideFile::scale() const {
    return textToNumber(mRoot.child("scale").text);
}
