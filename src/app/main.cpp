// Placeholder entry point until the app wiring lands.
int main() { return 0; }
