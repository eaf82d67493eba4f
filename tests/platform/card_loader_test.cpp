#include <GLES3/gl3.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "core/strings.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_page.h"
#include "platform/scene_fixture.h"

namespace {

/// A picture decoded ahead onto the card and drawn, so that the renderer holds the texture that the thread which
/// puts pictures on the card made for it.
struct Drawn {
    Texture texture;
    TexturePage* page;
    unsigned name;
};

class CardLoader : public SceneTest {
protected:
    Drawn drawnFromLoader(const std::filesystem::path& file) {
        Texture texture = Texture::fromFile(file, Texture::Decoding::ahead);
        auto& page = static_cast<TexturePage&>(*texture.frame()->source);
        EXPECT_TRUE(page.isDecodingOntoCard());
        while (!page.isDecodedAhead()) std::this_thread::yield();
        stage->add<Image>(texture);
        host.render();
        EXPECT_FALSE(page.isDecodingAhead()) << "the renderer took what was decoded";
        return {texture, &page, page.cardTexture()};
    }
};

TEST_F(CardLoader, DeletesTheTexturesItMadeOnceTheDrawingLetsGoOfThemAndNoneIsLeftWhenTheRendererEnds) {
    std::vector<std::filesystem::path> files;
    for (const Color color : {0x336699u, 0x996633u, 0x669933u}) {
        files.push_back(std::filesystem::temp_directory_path() / concat("trilane-loader-", getpid(), '-', color));
        Bitmap(30, 20, 0xFF000000 | color).savePng(files.back());
    }
    // The renderer is there to share the card with the decoders.
    host.render();
    const Drawn letGo = drawnFromLoader(files[0]);
    const Drawn ending = drawnFromLoader(files[1]);
    ASSERT_NE(letGo.name, 0u);
    ASSERT_TRUE(glIsTexture(letGo.name));
    EXPECT_EQ(shownAt(3, 4), 0x996633u) << "the last drawn shows";
    {
        // That thread calls GL only in its turn, so while the drawing holds it, whatever is deleted is deleted here.
        const CardContext::Turn drawing;
        letGo.page->letGoOfPixels();
        EXPECT_EQ(letGo.page->cardTexture(), 0u);
        EXPECT_TRUE(glIsTexture(letGo.name)) << "the drawing's thread deleted a texture that the other thread made";
    }
    CardTexture::awaitLettingGo();
    EXPECT_FALSE(glIsTexture(letGo.name)) << "the texture let go was not deleted";
    EXPECT_TRUE(glIsTexture(ending.name));

    // Let go of just before the renderer ends, or still held by it.
    const Drawn last = drawnFromLoader(files[2]);
    {
        const CardContext::Turn drawing;
        ending.page->letGoOfPixels();
    }
    Renderer::releaseShared();
    EXPECT_FALSE(glIsTexture(ending.name)) << "a texture let go of was left when the renderer ended";
    EXPECT_FALSE(glIsTexture(last.name)) << "a texture still held was left when the renderer ended";
    // A picture let go after the renderer ended is gone with it, and is drawn again by the next.
    last.page->letGoOfPixels();
    stage->removeChildren();
    stage->add<Image>(last.texture);
    EXPECT_EQ(shownAt(3, 4), 0x669933u);
    for (const std::filesystem::path& file : files) std::filesystem::remove(file);
}

}  // namespace
