// Loads an IGES file in OpenCASCADE's IGES reader, transfers it and counts
// the faces whose surface is a B-spline surface; exit status 0 when that is
// the count given.  Used by the tests only, to show that the files the
// program writes open in an independent IGES reader.
//   occt_check <file.igs> <expected surface count>
#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Reader.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Interface_Static.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: occt_check <file.igs> <expected surface count>\n");
    return 2;
  }
  const int expected = std::atoi(argv[2]);
  IGESControl_Reader reader;
  // Every entity, subordinate ones (the base surface of a trimmed surface)
  // included: the export holds the surfaces alone.
  Interface_Static::SetIVal("read.iges.onlyvisible", 0);
  if (reader.ReadFile(argv[1]) != IFSelect_RetDone) {
    std::fprintf(stderr, "%s: OpenCASCADE cannot read the file\n", argv[1]);
    return 1;
  }
  // Each entity on its own, not only the roots: a surface that another
  // one points to (through its structure field, say) is still a surface.
  const int entities = reader.Model()->NbEntities();
  for (int i = 1; i <= entities; ++i) reader.TransferOne(i);
  int surfaces = 0;
  for (int i = 1; i <= reader.NbShapes(); ++i) {
    for (TopExp_Explorer ex(reader.Shape(i), TopAbs_FACE); ex.More(); ex.Next()) {
      Handle(Geom_Surface) s = BRep_Tool::Surface(TopoDS::Face(ex.Current()));
      if (!Handle(Geom_BSplineSurface)::DownCast(s).IsNull()) ++surfaces;
    }
  }
  std::printf("%s: %d entities, %d B-spline surfaces transferred (expected %d)\n", argv[1], entities,
              surfaces, expected);
  return surfaces == expected ? 0 : 1;
}
