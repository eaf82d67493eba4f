/*
 * Turns entries into the contents of output files: PNG pages with an XML description for atlases
 * and bitmap fonts, and XML alone for particles and skeletons. Pictures are painted first and then
 * packed, and a picture, its entry or character code and its spot share one index throughout.
 * Particles and skeletons paint nothing; their layers are walked for their arguments.
 */
#include "art/generator/formats.h"

#include <fmt/core.h>
#include <glib.h>

#include <pugixml.hpp>
#include <sstream>

#include "art/generator/mistake.h"
#include "art/generator/packer.h"
#include "art/generator/painter.h"
#include "art/generator/parallel.h"
#include "art/generator/words.h"

namespace art {
namespace {

std::string toText(const pugi::xml_document& document) {
    std::ostringstream text;
    document.save(text, "  ");
    return std::move(text).str();
}

// The copy into a string supplies the closing zero that pugixml needs and a view may lack.
void set(pugi::xml_node element, const char* name, std::string_view value) {
    element.append_attribute(name) = std::string(value).c_str();
}

// Whole numbers come this way too. Five significant digits keep them exact up to 99999; beyond
// that they are rounded.
void set(pugi::xml_node element, const char* name, double value) {
    set(element, name, fmt::format("{:.5g}", value));
}

void setRectangle(pugi::xml_node element, const Packing::Spot& spot, const Canvas& picture) {
    set(element, "x", spot.x);
    set(element, "y", spot.y);
    set(element, "width", picture.width());
    set(element, "height", picture.height());
}

// The key's name decides the form: one containing "Color" gives four channels, two keys give x and
// y from "10,5", and the rest give value and variance from "100~20". A missing second part is 0.
// The four names in the last test are skipped because `makeParticles` writes them as attributes.
void addParticleSetting(pugi::xml_node system, const Step& step, const std::string& key) {
    const auto addPair = [&](char separator, const char* first, const char* second) {
        const auto parts = split(step.text(key), separator);
        const auto element = system.append_child(key.c_str());
        set(element, first, evaluate(parts[0], step.scope, 1));
        set(element, second, parts.size() > 1 ? evaluate(parts[1], step.scope, 1) : 0);
    };
    if (key.find("Color") != key.npos) {
        const Color color = step.color(key, "");
        const auto element = system.append_child(key.c_str());
        for (const auto& [name, value] : {std::pair{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}}) {
            set(element, name, value);
        }
    } else if (isAmong(key, "emitterVariance gravity")) {
        addPair(',', "x", "y");
    } else if (!isAmong(key, "type maxParticles blendSource blendDestination")) {
        addPair('~', "value", "variance");
    }
}

// Writes one armature from steps that arrive in order: the animation, then each bone followed by
// its keys. `mTrack` and `mDuration` carry the state from one step to the next.
class ArmatureWriter {
public:
    ArmatureWriter(pugi::xml_node armature, const Entries& images)
        : mArmature(armature), mAnimation(armature.append_child("animation")), mImages(images) {
        set(mAnimation, "name", "play");
    }

    void write(const Step& step) {
        if (step.layer.name == "bone") return addBone(step);
        if (step.layer.name == "key") return addKey(step);
        // Any layer that is neither bone nor key is taken as the animation's settings.
        mDuration = step.number("duration", 1);
        set(mAnimation, "duration", mDuration);
        set(mAnimation, "loop", step.number("loop") != 0 ? "true" : "false");
    }

private:
    const Entry& imageOf(const Step& step) const {
        const auto found = std::ranges::find(mImages, step.text("image"), &Entry::name);
        if (found == mImages.end()) throw Mistake(fmt::format("no picture '{}' is 'in effects'", step.text("image")));
        return **found;
    }

    void addBone(const Step& step) {
        // The animation element exists from the constructor on, so bones are inserted before it to
        // stand first in the file.
        const auto bone = mArmature.insert_child_before("bone", mAnimation);
        // The counter goes up for named bones too, so an unnamed third bone is "bone3" whatever
        // the first two are called.
        const std::string name(step.text("name", fmt::format("bone{}", ++mBones)));
        set(bone, "name", name);
        for (const char* key : {"parent", "blend"}) {
            if (step.has(key)) set(bone, key, step.text(key));
        }
        if (step.has("image")) {
            // The pivot is the middle of the picture unless given, and percentages refer to the
            // picture's size.
            const Scope& size = imageOf(step).scope;
            set(bone, "pivotX", step.number("pivotX", size.width / 2, size.width));
            set(bone, "pivotY", step.number("pivotY", size.height / 2, size.height));
        }
        setPose(bone, step);
        mTrack = mAnimation.append_child("track");
        set(mTrack, "bone", name);
    }

    void addKey(const Step& step) {
        // A duration of zero also means that no animation step has come yet. It is needed below,
        // where a time of "50%" is half of it.
        if (!mTrack || mDuration <= 0) throw Mistake("a key comes after the animation and a bone");
        const auto key = mTrack.append_child("key");
        set(key, "time", step.number("time", 0, mDuration));
        if (step.has("easing")) set(key, "easing", step.text("easing"));
        setPose(key, step);
    }

    // Shared by bones and keys. Only what the step gives is written, so absent values stay absent
    // in the file.
    void setPose(pugi::xml_node element, const Step& step) const {
        for (const char* key : {"x", "y", "rotation", "alpha"}) {
            if (step.has(key)) set(element, key, step.number(key));
        }
        for (const char* key : {"scaleX", "scaleY"}) {
            // The single axis wins over `scale`: "scale=2 scaleX=3" gives 3 across and 2 down.
            if (step.has(key) || step.has("scale")) set(element, key, step.number(key, step.number("scale")));
        }
        if (step.has("image")) set(element, "image", imageOf(step).name);
        if (!step.has("color")) return;
        // Channels are cut off to whole numbers, not rounded: 0.5 becomes 127, or 7F. The colour's
        // own alpha is not written.
        const Color color = step.color("color", "") * 255;
        set(element, "color", fmt::format("{:02X}{:02X}{:02X}", int(color.r), int(color.g), int(color.b)));
    }

    pugi::xml_node mArmature;
    pugi::xml_node mAnimation;
    // Empty until the first bone, which is how `addKey` notices a key that comes too early.
    pugi::xml_node mTrack;
    const Entries& mImages;
    double mDuration = 0;
    int mBones = 0;
};

}  // namespace

Files makeAtlas(const std::string& name, const Entries& entries, const Materials& materials) {
    std::vector<Canvas> pictures(entries.size(), Canvas(0, 0));
    // Each task fills only its own slot, so the pictures keep the order of the entries.
    inParallel(entries.size(), [&](size_t index) { pictures[index] = paintPicture(*entries[index], materials); });
    const Packing packing = pack(pictures);
    Files files;
    for (size_t page = 0; page < packing.pages.size(); ++page) {
        // The first page has the plain name and the next ones count from 2: "ui", "ui_2", "ui_3".
        const auto stem = page == 0 ? name : fmt::format("{}_{}", name, page + 1);
        pugi::xml_document document;
        auto atlas = document.append_child("atlas");
        set(atlas, "image", stem + ".png");
        for (size_t index = 0; index < entries.size(); ++index) {
            if (packing.spots[index].page != page) continue;
            const auto frame = atlas.append_child("frame");
            set(frame, "name", entries[index]->name);
            setRectangle(frame, packing.spots[index], pictures[index]);
        }
        files[stem + ".xml"] = toText(document);
        files[stem + ".png"] = packing.pages[page].toPng();
    }
    return files;
}

// The first layer holds the settings, and the others paint every glyph. `materials` is taken by
// value because the character to paint is set in it anew for each glyph. The entry must have at
// least one layer.
Files makeBitmapFont(const Entry& entry, Materials materials) {
    const Step settings{entry.layers[0], entry.scope, *entry.palette};
    if (settings.layer.name != "glyphs" || !settings.has("chars")) throw Mistake("a font begins with 'glyphs CHARS'");
    Entry cell = entry;
    cell.layers.erase(cell.layers.begin());
    // The cell is wider than high, 50 by 40 by default, and `narrowed` then cuts away the empty
    // columns, so each glyph ends up with its own width.
    cell.scope.height = settings.number("h", 40);
    cell.scope.width = cell.scope.height * 5 / 4;

    const std::string chars(settings.text("chars"));
    std::vector<Canvas> glyphs;
    std::vector<gunichar> codes;
    // Steps by whole UTF-8 characters, which takes valid UTF-8 for granted.
    for (const char* next = chars.c_str(); *next; next = g_utf8_next_char(next)) {
        materials.glyph.assign(next, g_utf8_next_char(next) - next);
        glyphs.push_back(paintPicture(cell, materials).narrowed());
        codes.push_back(g_utf8_get_char(next));
    }
    const Packing packing = pack(glyphs);
    // The font element names a single image, so a second page could not be referred to.
    if (packing.pages.size() > 1) throw Mistake("the glyphs do not fit on one page");

    // Glyphs move together by this much. An overlap of 4 shifts a glyph 2 to the left and makes
    // its advance 4 less than its width.
    const int overlap = static_cast<int>(settings.number("overlap"));
    pugi::xml_document document;
    auto font = document.append_child("bitmapFont");
    set(font, "name", entry.name);
    set(font, "image", entry.name + ".png");
    set(font, "size", cell.scope.height);
    set(font, "lineHeight", cell.scope.height);
    for (size_t index = 0; index < glyphs.size(); ++index) {
        auto glyph = font.append_child("glyph");
        // Written directly as an integer, because `set` would round codes above 99999 to five
        // digits.
        glyph.append_attribute("code") = codes[index];
        setRectangle(glyph, packing.spots[index], glyphs[index]);
        set(glyph, "offsetX", -overlap / 2);
        set(glyph, "offsetY", 0);
        set(glyph, "advance", glyphs[index].width() - overlap);
    }
    return {{entry.name + ".xml", toText(document)}, {entry.name + ".png", packing.pages[0].toPng()}};
}

std::string makeParticles(const Entry& entry) {
    // Later layers override earlier ones, so that an entry can adjust a recipe.
    Layer merged;
    // Collects the texts unevaluated; they get their values afterwards in the entry's own scope,
    // so a repetition's `k` has no effect on them. Empty values do not override, and `if`,
    // `repeat` and `seed` have already done their work in the walk.
    forEachPrimitive(entry, [&](const Step& step) {
        for (const auto& [key, value] : step.layer.arguments) {
            if (!value.empty() && !isAmong(key, "if repeat seed")) merged.arguments[key] = value;
        }
    });
    const Step step{merged, entry.scope, *entry.palette};
    pugi::xml_document document;
    const auto system = document.append_child("particles");
    set(system, "type", step.text("type", "gravity"));
    set(system, "maxParticles", step.number("maxParticles", 40));
    set(system, "blendSource", step.text("blendSource", "sourceAlpha"));
    set(system, "blendDestination", step.text("blendDestination", "one"));
    for (const auto& [key, value] : merged.arguments) addParticleSetting(system, step, key);
    return toText(document);
}

std::string makeSkeletons(const Entries& skeletons, const Entries& images) {
    pugi::xml_document document;
    auto root = document.append_child("skeletons");
    for (const Entry* entry : skeletons) {
        const auto armature = root.append_child("armature");
        set(armature, "name", entry->name);
        // A new writer for each skeleton starts the bone count, track and duration afresh. Bones
        // made by recipes or `repeat` reach it like written ones.
        ArmatureWriter writer(armature, images);
        forEachPrimitive(*entry, [&](const Step& step) { writer.write(step); });
    }
    return toText(document);
}

std::string makeFontList() {
    return "<font name=\"Csjcyy\" family=\"Noto Sans CJK SC\" bold=\"true\"/>\n";
}

}  // namespace art
