#pragma once

#include <memory>
#include <vector>

class DrawList;
class TexturePage;

/// The off-screen drawings of the halos of one picture, gathered on two shared pages: the silhouettes on one and
/// their smears on the other. However many halos a picture shows, the rasteriser then draws two pages for them ahead
/// of the picture rather than two for each, and every page it draws apart waits for the one before it.
///
/// A page's size is known only once the whole picture has been recorded, so whatever samples a sheet is recorded as
/// if the sheet were `kSide` pixels square, and `finish` crops the sheet to what was used and puts those samplings
/// in its terms.
class HaloSheets {
public:
    static constexpr int kSide = 2048;

    /// Room for a drawing of a halo, a clear border of `border` pixels around it so that a blur reaching out of it
    /// finds nothing of its neighbours. Both pages draw their halos at the same place.
    struct Slot {
        std::shared_ptr<TexturePage> silhouettes;
        std::shared_ptr<TexturePage> smears;
        DrawList* silhouetteDrawing;
        DrawList* smearDrawing;
        int x;
        int y;
    };

    HaloSheets();
    HaloSheets(const HaloSheets&) = delete;
    ~HaloSheets();

    /// Null when the drawing would not fit on a sheet, however empty.
    std::unique_ptr<Slot> reserve(int width, int height, int border);
    /// Gives the sheets their sizes, and puts what samples them, in `picture` and on the smears, in their terms.
    void finish(DrawList& picture);

private:
    struct Pair;
    std::vector<Pair> mPairs;
};
