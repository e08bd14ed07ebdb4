namespace shaadi::desktop {
int standInVersion() { return 1; }
} // namespace shaadi::desktop
