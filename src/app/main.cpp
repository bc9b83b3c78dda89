// Placeholder until the loop lands.
int main() { return 0; }
