#pragma once

#include <optional>

/// Contexts of the decoding threads that share the game's textures, so that a picture decoded there is also put on the
/// card there, and the frame that first draws it only binds it.
///
/// The renderer names its context as the one to share with while it lasts. A thread takes a context of its own that
/// shares with it when it first needs one, and makes a new one when the renderer's context has changed. Without EGL
/// there is none, and pictures go onto the card on the renderer's thread as before.
namespace CardContext {

/// A context of EGL, with its display and its configuration, which may be none.
struct Root {
    void* display = nullptr;
    void* context = nullptr;
    void* config = nullptr;

    bool operator==(const Root&) const = default;
};

/// The context current on this thread, when it is one of EGL's.
std::optional<Root> current();
/// The context that the decoding threads share with now; none while no renderer has one.
std::optional<Root> shared();
void share(std::optional<Root> root);
/// Makes a context that shares with `root` current on this thread, making it if need be. False when it cannot.
bool useSharing(const Root& root);
/// Whether what is current on this thread shares the textures of `root`: the root itself, or a context that this
/// thread made to share with it.
bool sharesWith(const Root& root);

/// The software renderer, as a context writes a texture, looks through the drawing that every other context has under
/// way, which that context's own thread changes, and frees, without any lock. So the threads that call GL take turns:
/// the renderer's thread holds its turn while it draws, reads or lets go of textures, and the thread that puts pictures
/// on the card while it makes one. A thread may take its turn again within it.
class Turn {
public:
    Turn();
    ~Turn();
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
};

/// Gives up the calling thread's turn, however often it took it, for as long as it lives, and takes it back after:
/// for a thread that waits, calling no GL, for what another makes in its turn.
class TurnGivenUp {
public:
    TurnGivenUp();
    ~TurnGivenUp();
    TurnGivenUp(const TurnGivenUp&) = delete;
    TurnGivenUp& operator=(const TurnGivenUp&) = delete;

private:
    int mTaken;
};

/// How many threads are waiting for their turn.
int turnsAwaited();

}  // namespace CardContext
