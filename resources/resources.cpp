// The images of this library live in its Qt resource file; this unit only gives the static
// library a body of its own.
namespace dralvo_resources_unit {}
