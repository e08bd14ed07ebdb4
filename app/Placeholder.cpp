// The game's library; its screens arrive with their issues.
namespace shaadi {
int gameLibraryVersion() { return 1; }
} // namespace shaadi
