/*
 * Types into a box that has the focus, then by chance goes on to the empty boxes of the same panel
 * and taps one of the panel's other controls. Typed keys and taps can remove boxes, so between
 * these steps boxes are held weakly and looked at again. When sending leaves empty boxes in the
 * panel, the whole round starts over from the first of them. The texts come from short memories of
 * names, passwords and words read, which outlast a single form, so a later form can get what an
 * earlier one got.
 */
#include "drive/monkey.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/ui/panel_base.h"
#include "platform/controls/text_input.h"

// What the monkey types, and how it fills in and sends a form.

namespace {

constexpr std::size_t kWordsRemembered = 4;
constexpr std::size_t kWordsRead = 40;

/// The panel that holds a box: its form.
DisplayObject* formOf(const TextInput& input) {
    // Without a panel above the box, the topmost ancestor counts as the form; the result is null
    // only for a box that has no parent.
    DisplayObject* form = input.parent();
    while (form && form->parent() && !dynamic_cast<PanelBase*>(form)) form = form->parent();
    return form;
}

void collectEmptyInputs(DisplayObject& object, std::vector<Weak<TextInput>>& found) {
    // A hidden container hides its boxes too, so its whole branch is left out.
    if (!object.visible()) return;
    if (auto* input = dynamic_cast<TextInput*>(&object)) {
        if (input->text().empty()) found.emplace_back(input);
    } else if (auto* container = dynamic_cast<Container*>(&object)) {
        for (int i = 0; i < container->numChildren(); ++i) collectEmptyInputs(*container->childAt(i), found);
    }
}

}  // namespace

void Monkey::typeSomething(TextInput& input) {
    const Weak<TextInput> typedInto = weak(&input);
    typeInto(input);
    // The enter key may have sent the form, and the box with it, away.
    if (typedInto && unit() < 0.75) fillInTheRest(*typedInto.get());
    if (!typedInto || unit() >= 0.8) return;
    sendTheForm(*typedInto.get());
    // A button may have put the next form in place of this one, with its boxes empty again, as a registration does.
    mDriver.wait(0.5);
    // A box can outlive its removal from the display; without a parent it no longer leads to a
    // form.
    if (!typedInto || !typedInto->parent()) return;
    std::vector<Weak<TextInput>> empty;
    if (DisplayObject* form = formOf(*typedInto.get())) collectEmptyInputs(*form, empty);
    if (empty.empty() || !empty.front()) return;
    if (const std::optional<Point> point = SceneSearch::reachablePoint(*empty.front().get())) {
        note(concat("tap ", std::round(point->x), ' ', std::round(point->y), " the next form's box"));
        mDriver.quickTapAt(*point);
        // Without the focus the keys would not reach this box, as when something else took the
        // tap.
        if (empty.front() && empty.front()->hasFocus()) typeSomething(*empty.front().get());
    }
}

void Monkey::typeInto(const TextInput& input) {
    if (unit() < 0.7) {
        for (int i = 0; i < 24; ++i) mDriver.host().pressKey(Key::backspace);
    }
    // One draw decides for both sorts of box: 0.25 gives a password in a password box, and
    // elsewhere a word read, or a name if none has been read yet.
    const double kind = unit();
    const std::string text = kind < 0.2                     ? nonsense()
                             : input.displaysAsPassword()   ? aPassword()
                             : kind < 0.3 && !mRead.empty() ? aWordRead()
                                                            : aName();
    note("type " + text.substr(0, 30));
    mDriver.type(text);
    if (unit() < 0.2) mDriver.press(Key::enter);
}

void Monkey::fillInTheRest(const TextInput& begun) {
    DisplayObject* form = formOf(begun);
    if (!form) return;
    std::vector<Weak<TextInput>> empty;
    collectEmptyInputs(*form, empty);
    for (const Weak<TextInput>& input : empty) {
        // Typing into an earlier box may have removed this one or filled it since the list was
        // made.
        if (!input || input.get() == &begun || !input->text().empty()) continue;
        const std::optional<Point> point = SceneSearch::reachablePoint(*input.get());
        if (!point) continue;
        note(concat("tap ", std::round(point->x), ' ', std::round(point->y), " the next box"));
        mDriver.quickTapAt(*point);
        if (input && input->hasFocus()) typeInto(*input.get());
    }
}

void Monkey::sendTheForm(const TextInput& filledIn) {
    auto* form = formOf(filledIn);
    if (!form) return;
    std::vector<Control> controls;
    collect(*form, "Stage", {}, controls);
    // Boxes are taken out so that the draw falls on something that may send the form.
    std::erase_if(controls, [](const Control& control) { return dynamic_cast<TextInput*>(control.object); });
    if (const std::optional<Point> point = aimAt(controls)) mDriver.quickTapAt(*point);
}

std::string Monkey::aName() {
    const double kind = unit();
    const int number = int(mDice() % 1000);
    if (kind < 0.35) return recalledOr(mNames, concat("monkey", number, "@example.com"));
    // The sum always has nine digits, 100000000 to 999999999, so the number has eleven.
    if (kind < 0.65) return recalledOr(mNames, concat("13", 100'000'000 + mDice() % 900'000'000));
    return kind < 0.85 ? concat("monkey", number) : "烈焰剑士";
}

void Monkey::readTheScreen() {
    constexpr std::size_t kLongestWord = 24;
    for (const std::string& text : mDriver.texts()) {
        std::string word;
        // The added space ends the last word: "Lv.30 [S12]" gives "Lv", "30" and "S12".
        for (const char c : text + ' ') {
            if (!std::isspace(static_cast<unsigned char>(c)) && !std::strchr(":,.()/[]", c)) {
                word += c;
                continue;
            }
            // Lengths count bytes, so a single Chinese character, three bytes in UTF-8, is long
            // enough.
            if (word.size() >= 2 && word.size() <= kLongestWord && std::ranges::count(mRead, word) == 0) {
                mRead.push_back(word);
                if (mRead.size() > kWordsRead) mRead.pop_front();
            }
            word.clear();
        }
    }
}

std::string Monkey::aWordRead() {
    // Needs at least one word read, which the caller checks.
    const std::string& word = mRead[mDice() % mRead.size()];
    // A number that it read, such as its own id, or one near it, such as another player's.
    const bool aNumber = std::ranges::all_of(word, [](unsigned char c) { return std::isdigit(c); });
    // Nine digits at most keep the number within even a 32-bit long; 1000 becomes 995 to 1005, and
    // 3 never falls below 0.
    if (!aNumber || word.size() > 9 || unit() < 0.4) return word;
    return std::to_string(std::max(0L, std::stol(word) + long(mDice() % 11) - 5));
}

std::string Monkey::aPassword() {
    return recalledOr(mPasswords, unit() < 0.7 ? "secret123" : concat("pw", mDice() % 1000));
}

std::string Monkey::nonsense() {
    const std::string words[] = {"<b>&amp;</font>'\"%s{0}", "😀 \t", std::string(200, 'W'), "-1", " ", "@", "1"};
    return words[mDice() % std::size(words)];
}

std::string Monkey::recalledOr(std::deque<std::string>& recalled, std::string fresh) {
    if (!recalled.empty() && unit() < 0.5) return recalled[mDice() % recalled.size()];
    // A text already kept is not added twice, so repeats do not push out the others.
    if (std::ranges::count(recalled, fresh) == 0) recalled.push_back(fresh);
    if (recalled.size() > kWordsRemembered) recalled.pop_front();
    return fresh;
}
