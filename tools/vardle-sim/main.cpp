#include "game/cards.h"
int main() { return 0; }
