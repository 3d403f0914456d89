// The entry point of the link-check programs (tools/Layers.cmake): each links one layer's objects
// with only the layers below it, so it builds only when that layer calls nothing above it.
int main() {
    return 0;
}
