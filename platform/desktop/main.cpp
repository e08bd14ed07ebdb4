#include <cstdio>

int main() {
    std::puts("Shaadi Prep " SHAADI_VERSION);
    return 0;
}
