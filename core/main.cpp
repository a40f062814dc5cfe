// trumane: the clerks' desktop program. The start-up sequence arrives with the main window;
// until then the program opens and closes cleanly.
int main() { return 0; }
