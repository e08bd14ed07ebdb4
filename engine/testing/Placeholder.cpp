namespace stage::testing {
int harnessVersion() { return 1; }
} // namespace stage::testing
