#version 430 core
// Every uniform contributes, so none is optimised away.
struct DirectionalLight { vec3 color; vec3 direction; };
struct PointLight { vec3 color; vec3 position; vec3 attenuation; };
uniform DirectionalLight dirL;
uniform PointLight pointL;
uniform vec3 camera_world;
uniform vec3 materialCoefficients;
uniform float specularAlpha;
uniform sampler2D diffuseTexture;
uniform int draw_normals;
uniform int draw_texcoords;
uniform float ao;
uniform float roughness;
uniform float metallic;
in vec3 worldNormal;
in vec2 texCoords;
out vec4 color;
void main() {
    vec3 sum = dirL.color + dirL.direction + pointL.color + pointL.position + pointL.attenuation +
               camera_world + materialCoefficients + worldNormal +
               vec3(specularAlpha + ao + roughness + metallic + float(draw_normals + draw_texcoords));
    color = texture(diffuseTexture, texCoords) * vec4(sum, 1.0);
}
