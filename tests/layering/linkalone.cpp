// The program that links one library whole with the libraries it names; it only has to link.
int main() { return 0; }
