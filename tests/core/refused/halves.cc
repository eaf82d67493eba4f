// Compiled once for each CASE by CTest, which expects every case but "control" to be refused by the compiler.
#include <functional>
#include <string>

#include "core/halves.h"

namespace {

struct Screen : Owner {
    bool isOnStage() const { return true; }
    void show(const Value&) {}
};

/// Looks like data, but leads to the screen.
struct Holder {
    // A plain aggregate around a pointer: nothing in its own type is a pointer, so the check has
    // to look deeper than the outermost type.
    Screen* screen;
};

// Nothing calls this function, as compiling it is the whole test. Each case macro selects one
// branch, and the attribute keeps the unused function from adding a diagnostic of its own.
[[maybe_unused]] void halves(Screen* screen) {
    using Record = Detached<const Value&>;
    using Drawn = OnStage<const Value&>;
#if defined(CASE_control)
    // The case that must compile. Without it a broken include or a misspelt fixture would refuse
    // all the other cases too, and they would pass for the wrong reason.
    Record record = Record::keeping([](const Value&, const std::string&, int) {}, std::string("key"), 3);
    Drawn drawn = drawOn(screen, &Screen::show);
#elif defined(CASE_capturesTheScreen)
    Record record = [screen](const Value& reply) { screen->show(reply); };
#elif defined(CASE_keepsAPointer)
    Record record = Record::keeping([](const Value&, Screen*) {}, screen);
#elif defined(CASE_keepsAWeakLink)
    Record record = Record::keeping([](const Value&, const Weak<Screen>&) {}, Weak<Screen>(screen));
#elif defined(CASE_keepsAClosure)
    // The pointer sits inside the closure's captures, where the type of the kept value does not
    // spell it out.
    const auto closure = [screen] { screen->show({}); };
    Record record = Record::keeping([](const Value&, const decltype(closure)&) {}, closure);
#elif defined(CASE_keepsAFunction)
    const std::function<void()> function = [screen] { screen->show({}); };
    Record record = Record::keeping([](const Value&, const std::function<void()>&) {}, function);
#elif defined(CASE_keepsAStructWithAPointer)
    Record record =
        Record::keeping([](const Value& reply, const Holder& kept) { kept.screen->show(reply); }, Holder{screen});
#elif defined(CASE_drawingCaptures)
    // The screen is already handed in as the first parameter, so this capture is a second way to
    // reach it.
    Drawn drawn = drawOn(screen, [screen](Screen&, const Value& reply) { screen->show(reply); });
#elif defined(CASE_drawingIsNoHalf)
    Drawn drawn = [](const Value&) {};
#endif
}

}  // namespace
