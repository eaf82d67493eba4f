#pragma once

#include <functional>
#include <memory>

class DrawList;
class HaloSheets;
class PixelSource;

/// Snapshots taken one after another share a page, as a screen's rows that are each drawn as one picture do: the
/// rasteriser draws every page that the game draws apart, ahead of the picture that first shows it, and each such
/// page waits for the one before it. A sheet takes snapshots until one of them is first placed, to be drawn or read,
/// and then takes the size of what it holds; the next snapshot starts another.
namespace SnapshotSheets {

/// Records a snapshot, with its top left corner at the list's, and its halos on the sheet's own.
using Drawing = std::function<void(DrawList& drawing, HaloSheets& halos)>;

/// Room on the open sheet for a drawing of this size, which `draw` records; null when it would not fit on a sheet,
/// however empty, or when it shows a snapshot of that same sheet, whose size is not known yet.
std::shared_ptr<PixelSource> take(int width, int height, const Drawing& draw);

}  // namespace SnapshotSheets
