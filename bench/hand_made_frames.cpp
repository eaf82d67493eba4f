#include "hand_made_frames.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "core/strings.h"
#include "platform/host/host.h"
#include "platform/render/renderer.h"
#include "platform/render/shaders.h"
#include "platform/render/texture_page.h"
#include "platform/scene/stage.h"

namespace {

GLenum toGl(Blend::Factor factor) {
    constexpr GLenum kFactors[] = {GL_ONE,
                                   GL_ZERO,
                                   GL_ONE,
                                   GL_SRC_COLOR,
                                   GL_ONE_MINUS_SRC_COLOR,
                                   GL_SRC_ALPHA,
                                   GL_ONE_MINUS_SRC_ALPHA,
                                   GL_DST_COLOR,
                                   GL_ONE_MINUS_DST_COLOR,
                                   GL_DST_ALPHA,
                                   GL_ONE_MINUS_DST_ALPHA};
    return kFactors[static_cast<int>(factor)];
}

const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

/// A digest of the pixels of the framebuffer bound for reading, as they are stored.
std::uint64_t boundPixels(int width, int height) {
    std::vector<std::uint64_t> pixels((static_cast<std::size_t>(width) * height + 1) / 2);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::uint64_t digest = 0xCBF29CE484222325;
    for (const std::uint64_t two : pixels) digest = (digest ^ two) * 0x100000001B3;
    return digest;
}

}  // namespace

HandMadeFrames::~HandMadeFrames() {
    for (const auto& [page, texture] : mTextures) glDeleteTextures(1, &texture);
    for (const Program& program : mPrograms) {
        if (!program.handle) continue;
        // The renderer remembers what it gave its program and does not give it that again.
        glUseProgram(program.handle);
        glUniform4fv(glGetUniformLocation(program.handle, "projection"), 1, program.gameProjection.data());
    }
    glDeleteBuffers(2, mBuffers);
    glDeleteVertexArrays(1, &mVertexArray);
    glDeleteFramebuffers(1, &mFramebuffer);
    glDeleteTextures(1, &mPicture);
}

void HandMadeFrames::record(Host& host) {
    DrawList& list = mLists.emplace_back();
    host.recordPicture(list);
    // The host's off-screen picture is still bound, as it was drawn.
    mDrawnPixels.push_back(boundPixels(list.width(), list.height()));
    std::vector<DrawList::Corners>& quads = mQuads.emplace_back();
    for (const DrawList::Batch& batch : list.batches())
        quads.insert(quads.end(), batch.quads.begin(), batch.quads.end());
}

void HandMadeFrames::prepare() {
    for (DrawList& list : mLists) {
        for (const DrawList::Batch& batch : list.batches()) {
            TexturePage* page = batch.style.page;
            if (!page || mTextures.contains(page)) continue;
            Bitmap pixels = page->readPixels();
            GLuint& texture = mTextures[page];
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width(), pixels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels.data());
        }
    }

    // The picture is made as the game makes its own off-screen picture, which the host's context may have bound to
    // something else since.
    glGenTextures(1, &mPicture);
    glBindTexture(GL_TEXTURE_2D, mPicture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, mLists.front().width(), mLists.front().height());
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mPicture, 0);

    std::size_t mostQuads = 0;
    for (const auto& quads : mQuads) mostQuads = std::max(mostQuads, quads.size());
    std::vector<GLuint> indices;
    for (GLuint corner = 0; corner < 4 * mostQuads; corner += 4) {
        indices.insert(indices.end(), {corner, corner + 1, corner + 2, corner + 1, corner + 3, corner + 2});
    }
    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    glGenBuffers(2, mBuffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[0]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffers[1]);
    glEnableVertexAttribArray(Shaders::kPlace);
    glVertexAttribPointer(Shaders::kPlace, 4, GL_FLOAT, GL_FALSE, sizeof(DrawList::Vertex), nullptr);
    glEnableVertexAttribArray(Shaders::kColor);
    glVertexAttribPointer(Shaders::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(DrawList::Vertex),
                          bufferOffset(offsetof(DrawList::Vertex, red)));
}

void HandMadeFrames::drawNext() {
    const DrawList& list = mLists[mNext];
    const std::vector<DrawList::Corners>& quads = mQuads[mNext];
    mNext = (mNext + 1) % mLists.size();

    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glBindVertexArray(mVertexArray);
    glViewport(0, 0, list.width(), list.height());
    // What the game leaves out, the floor leaves out too: the clear under a backdrop that covers the whole picture,
    // and the batches that have nothing to draw within their clip.
    const Rect whole{0, 0, static_cast<double>(list.width()), static_cast<double>(list.height())};
    if (!list.replacesWhatIsBehind(whole)) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glEnable(GL_SCISSOR_TEST);
    glBufferData(GL_ARRAY_BUFFER, std::span(quads).size_bytes(), quads.data(), GL_STREAM_DRAW);

    // Only what changes from one call to the next is set.
    GLuint program = 0, texture = ~0u;
    DrawList::Style last{.page = nullptr, .source = Blend::Factor::inherited, .destination = Blend::Factor::inherited};
    bool first = true;
    std::size_t firstQuad = 0;
    for (const DrawList::Batch& batch : list.batches()) {
        if (!DrawList::reaches(batch, whole)) {
            firstQuad += batch.quads.size();
            continue;
        }
        const DrawList::Style& style = batch.style;
        const Shaders::Features features{style.page != nullptr, style.colorMatrix >= 0, style.blur.strength > 0};
        Program& wanted = mPrograms[features.textured + 2 * features.colorMatrix + 4 * features.blur];
        if (!wanted.handle) {
            // The game's own program: one linked anew costs the driver several times the game's on every draw call
            // (0.6 ms a picture of the hub's 17 calls, on the main thread), so that the floor would come out dearer
            // than the game.
            const GLuint handle = Renderer::shared().program(features);
            wanted = {handle, glGetUniformLocation(handle, "colorFactors"),
                      glGetUniformLocation(handle, "colorOffsets"), glGetUniformLocation(handle, "blur")};
            // It is given what the renderer gives it for a picture of this size, the right way up.
            glGetUniformfv(handle, glGetUniformLocation(handle, "projection"), wanted.gameProjection.data());
            glUseProgram(handle);
            glUniform4f(glGetUniformLocation(handle, "projection"), 2.f / list.width(), 2.f / list.height(), -1, -1);
        }
        if (std::exchange(program, wanted.handle) != wanted.handle) glUseProgram(wanted.handle);
        if (style.blur.strength > 0)
            glUniform3f(wanted.blur, style.blur.reachX, style.blur.reachY, style.blur.strength);
        if (style.colorMatrix >= 0) {
            const auto& values = list.colorMatrix(style.colorMatrix).values;
            float factors[16];
            for (int i = 0; i < 16; ++i) factors[i] = values[i / 4 * 5 + i % 4];
            glUniformMatrix4fv(wanted.colorFactors, 1, GL_TRUE, factors);
            glUniform4f(wanted.colorOffsets, values[4] / 255, values[9] / 255, values[14] / 255, values[19] / 255);
        }
        const GLuint page = style.page ? mTextures.at(style.page) : 0;
        if (std::exchange(texture, page) != page) glBindTexture(GL_TEXTURE_2D, page);
        if (first || style.source != last.source || style.destination != last.destination)
            glBlendFunc(toGl(style.source), toGl(style.destination));
        if (first || style.clip != last.clip) {
            glScissor(static_cast<GLint>(style.clip.x), static_cast<GLint>(style.clip.y),
                      static_cast<GLsizei>(style.clip.width), static_cast<GLsizei>(style.clip.height));
        }
        last = style;
        first = false;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads.size() * 6), GL_UNSIGNED_INT,
                       bufferOffset(firstQuad * 6 * sizeof(GLuint)));
        firstQuad += batch.quads.size();
    }
    glFinish();
}

std::optional<std::size_t> HandMadeFrames::firstUnlikePicture() {
    std::optional<std::size_t> unlike;
    mNext = 0;
    for (std::size_t picture = 0; picture < mLists.size(); ++picture) {
        drawNext();
        if (!unlike && boundPixels(mLists[picture].width(), mLists[picture].height()) != mDrawnPixels[picture])
            unlike = picture;
    }
    return unlike;
}

PictureCount countPicture(const DrawList& list) {
    const Rect whole{0, 0, static_cast<double>(list.width()), static_cast<double>(list.height())};
    PictureCount count;
    for (const DrawList::Batch& batch : list.batches()) {
        if (DrawList::reaches(batch, whole)) ++count.drawCalls;
        count.quads += static_cast<double>(batch.quads.size());
    }
    return count;
}

std::vector<PictureCount> HandMadeFrames::eachPicture() const {
    std::vector<PictureCount> counts;
    for (const DrawList& list : mLists) counts.push_back(countPicture(list));
    return counts;
}

PictureCount HandMadeFrames::perPicture() const {
    PictureCount sum;
    for (const PictureCount& one : eachPicture()) {
        sum.drawCalls += one.drawCalls;
        sum.quads += one.quads;
    }
    const auto pictures = static_cast<double>(std::max<std::size_t>(mLists.size(), 1));
    return {sum.drawCalls / pictures, sum.quads / pictures};
}

namespace {

/// The pages that `list` draws from and `before` does not, of those made from a drawing of their own.
int drawnPagesNewTo(const DrawList& list, const DrawList& before) {
    const auto drawnPages = [](const DrawList& pictured) {
        std::set<const TexturePage*> pages;
        for (const DrawList::Batch& batch : pictured.batches()) {
            if (batch.style.page && batch.style.page->isDrawing()) pages.insert(batch.style.page);
        }
        return pages;
    };
    const std::set<const TexturePage*> earlier = drawnPages(before);
    return static_cast<int>(
        std::ranges::count_if(drawnPages(list), [&](auto page) { return !earlier.contains(page); }));
}

}  // namespace

double HandMadeFrames::pagesDrawnAnew() const {
    int pages = 0;
    for (std::size_t picture = 1; picture < mLists.size(); ++picture)
        pages += drawnPagesNewTo(mLists[picture], mLists[picture - 1]);
    return mLists.size() > 1 ? pages / static_cast<double>(mLists.size() - 1) : 0;
}

namespace {

/// A step that draws no picture for a second of them fails the run.
constexpr int kMostUndrawn = 60;
/// The turns of a drawn side and its floor.
constexpr int kTurns = 5;

/// What a drawn side left for the floor of its turn, by the side's name.
struct DrawnRun {
    std::vector<PictureCount> pictures;
    double ms = 0;
};
std::map<std::string, DrawnRun, std::less<>>& drawnRuns() {
    static std::map<std::string, DrawnRun, std::less<>> runs;
    return runs;
}

/// The drawn side's and the floor's milliseconds a picture, turn by turn, by the side's name.
std::map<std::string, std::vector<std::pair<double, double>>, std::less<>>& turnsTaken() {
    static std::map<std::string, std::vector<std::pair<double, double>>, std::less<>> turns;
    return turns;
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// Takes `next` and the host's picture of it until a picture is drawn, and returns the seconds that took to the last
/// pixel; none if a second of steps drew nothing.
std::optional<double> nextPicture(Host& host, const std::function<void()>& next, double& undrawn) {
    for (int steps = 0; steps < kMostUndrawn; ++steps) {
        const int before = host.picturesDrawn();
        const auto start = std::chrono::steady_clock::now();
        next();
        host.render();
        glFinish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (host.picturesDrawn() != before) return took.count();
        ++undrawn;
    }
    return std::nullopt;
}

}  // namespace

void registerInTurns(const std::string& name, void (*drawn)(benchmark::State&), void (*floor)(benchmark::State&),
                     int pictures) {
    // The turns are the repetitions: repeated again, a side's runs would follow each other and leave the turns.
    for (int turn = 1; turn <= kTurns; ++turn) {
        benchmark::RegisterBenchmark(concat(name, "_frame_drawn/turn:", turn).c_str(), drawn)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(pictures)
            ->Repetitions(1);
        benchmark::RegisterBenchmark(concat(name, "_floor/turn:", turn).c_str(), floor)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(pictures)
            ->Repetitions(1);
    }
}

void timeDrawnFrames(benchmark::State& state, const char* side, Host& host, const std::function<void()>& next) {
    double undrawn = 0;
    double seconds = 0;
    PictureCount drawn;
    std::vector<PictureCount> pictures;
    DrawList lists[2];
    int sheets = 0;
    for (auto _ : state) {
        const std::optional<double> took = nextPicture(host, next, undrawn);
        if (!took) return state.SkipWithError("a second of steps drew no picture");
        state.SetIterationTime(*took);
        seconds += *took;
        // Recorded again, untimed, as the host recorded it: nothing has moved since. The list before is kept, so
        // that the pages drawn for this picture alone can be told from those that it shares.
        DrawList& list = lists[pictures.size() % 2];
        host.recordPicture(list);
        if (!pictures.empty()) sheets += drawnPagesNewTo(list, lists[(pictures.size() + 1) % 2]);
        const PictureCount one = countPicture(list);
        pictures.push_back(one);
        drawn.drawCalls += one.drawCalls;
        drawn.quads += one.quads;
    }
    const auto count = static_cast<double>(pictures.size());
    drawnRuns()[side] = {std::move(pictures), seconds * 1e3 / std::max(count, 1.0)};
    state.counters["undrawn"] = benchmark::Counter(undrawn, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = benchmark::Counter(drawn.drawCalls, benchmark::Counter::kAvgIterations);
    state.counters["quads"] = benchmark::Counter(drawn.quads, benchmark::Counter::kAvgIterations);
    state.counters["pages_drawn_anew"] = count > 1 ? sheets / (count - 1) : 0;
}

void recordDrawnFrames(HandMadeFrames& frames, Host& host, const std::function<void()>& next, int pictures) {
    double undrawn = 0;
    for (int picture = 0; picture < pictures && nextPicture(host, next, undrawn); ++picture) frames.record(host);
}

void timeFloor(benchmark::State& state, const char* side, HandMadeFrames& frames) {
    frames.prepare();
    frames.drawNext();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frames.drawNext();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const double floorMs =
        took.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));

    const PictureCount count = frames.perPicture();
    state.counters["draw_calls"] = count.drawCalls;
    state.counters["quads"] = count.quads;
    state.counters["pages_drawn_anew"] = frames.pagesDrawnAnew();
    // The floor puts each page on the card once. A page drawn for one picture alone, such as the sheets of its halos,
    // the game draws again for every picture, which the floor would leave out.
    if (frames.pagesDrawnAnew() > 0)
        return state.SkipWithError("the floor would draw once what each picture draws anew");
    const auto found = drawnRuns().find(side);
    // The floor holds only beside the pictures that it stands for, measured in the same turn.
    if (found == drawnRuns().end())
        return state.SkipWithError("the floor runs only after its drawn side, in the same turn");
    const DrawnRun drawnRun = std::move(found->second);
    drawnRuns().erase(found);
    // Both sides start from the same fresh stage and pass over the same undrawn steps, so their pictures pair up.
    const std::vector<PictureCount> floor = frames.eachPicture();
    for (std::size_t picture = 0; picture < std::min(floor.size(), drawnRun.pictures.size()); ++picture) {
        const PictureCount& drawn = drawnRun.pictures[picture];
        if (floor[picture].drawCalls != drawn.drawCalls || floor[picture].quads != drawn.quads)
            return state.SkipWithError("the floor draws other calls or quads than its drawn side");
    }

    // The floor stands for the game's pictures only if it draws them: every pixel the same.
    if (const std::optional<std::size_t> unlike = frames.firstUnlikePicture())
        return state.SkipWithError(
            concat("the floor's picture ", *unlike, " is not the game's, pixel for pixel").c_str());

    auto& turns = turnsTaken()[side];
    turns.emplace_back(drawnRun.ms, floorMs);
    state.counters["drawn_ms"] = drawnRun.ms;
    state.counters["over_floor"] = drawnRun.ms / floorMs;
    if (turns.size() != kTurns) return;
    std::vector<double> drawnMs, floorsMs, ratios;
    for (const auto& [drawnTurn, floorTurn] : turns) {
        drawnMs.push_back(drawnTurn);
        floorsMs.push_back(floorTurn);
        ratios.push_back(drawnTurn / floorTurn);
    }
    state.counters["median_drawn_ms"] = median(drawnMs);
    state.counters["median_floor_ms"] = median(floorsMs);
    state.counters["median_over_floor"] = median(ratios);
    turns.clear();
}
