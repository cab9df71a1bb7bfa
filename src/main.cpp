// pibbet: parse the command line, build the app, run it.
int main(int argc, char** argv) { return 0; }
