// Placeholder until the scripted fake lands.
int main() { return 0; }
