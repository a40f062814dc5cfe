// actualizador: adds the registry-fee tables to an existing database. Its window arrives with
// the updater screen; until then the program opens and closes cleanly.
int main() {
    return 0;
}
