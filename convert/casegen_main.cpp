// casegen: see casegen.h.
#include "casegen.h"
#include "rio.h"

int main() { return rio::run_main([] { cvt::casegen(); }); }
