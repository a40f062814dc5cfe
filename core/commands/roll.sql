-- Vehicles, owners, addresses and co-owners of the roll, and the co-owner work copy of the
-- vehicle screen.
--
-- An updatable command's rows come in the order they were added unless it orders them; a
-- read-only command without an order of its own is ordered by its table's key. ORDER BY names
-- the result's own columns, so the same order holds on filtered rows.

-- @command C_Vehiculos
-- @updatable RNAVehiculos
SELECT * FROM RNAVehiculos WHERE CodEstado <> 'V'

-- @command C_Vista_vehiculos
-- @never
SELECT * FROM RNAVehiculos WHERE CodEstado <> 'V' ORDER BY Dominio

-- @command Cvehiculos_deuda
SELECT RNAVehiculos.Dominio AS Dominio,
       RNAVehiculos.Nuevodom AS Otro_Dominio,
       DOCUMENTOS.NombreC AS Tipo_Doc,
       RNAVehiculos.NroDoc AS Nro_Documento,
       RNAContribDG.nombre AS Nombre_y_Apellido,
       RNAVehiculos.codmar AS Marca,
       RNAVehiculos.codmod AS Modelo,
       RNAMarMod.Nombre AS Desc_Marca_Modelo,
       RNAVehiculos.CodEstado AS CodEstado,
       RNAVehiculos.CodDoc AS CodDoc,
       RNAVehiculos.modanio AS ModAnio,
       RNAVehiculos.FechaAlt AS FechaAlt
FROM RNAVehiculos
     INNER JOIN DOCUMENTOS ON DOCUMENTOS.CodDoc = RNAVehiculos.CodDoc
     INNER JOIN RNAContribDG ON RNAContribDG.CodDoc = RNAVehiculos.CodDoc
                            AND RNAContribDG.NroDoc = RNAVehiculos.NroDoc
     INNER JOIN RNAMarMod ON RNAMarMod.CodMar = RNAVehiculos.codmar
                         AND RNAMarMod.CodMod = RNAVehiculos.codmod
WHERE RNAVehiculos.CodEstado <> 'V'
ORDER BY Dominio

-- @command C_Vehiculos_En_baja
SELECT Dominio, Nuevodom FROM RNAVehiculos WHERE CodEstado = 'V'
UNION
SELECT Dominio, Nuevodom FROM RNAOperaciones_Vehiculos WHERE CodMov = 'V'
ORDER BY Dominio, Nuevodom

-- The deregistered rows of one plate, under either of its names: each half of the union finds
-- them through its own indexes, however long the journal grows.
-- @command C_Dominio_En_baja
-- @param Dominio text
SELECT Dominio, Nuevodom FROM RNAVehiculos
WHERE CodEstado = 'V' AND (Dominio = :Dominio OR Nuevodom = :Dominio)
UNION
SELECT Dominio, Nuevodom FROM RNAOperaciones_Vehiculos
WHERE CodMov = 'V' AND (Dominio = :Dominio OR Nuevodom = :Dominio)
ORDER BY Dominio, Nuevodom

-- @command C_Contrib
-- @updatable RNAContribDG
SELECT * FROM RNAContribDG

-- @command C_Contrib2
SELECT * FROM RNAContribDG ORDER BY CodDoc, NroDoc

-- @command C_Ubicacion
-- @updatable RNAUbicacion
SELECT * FROM RNAUbicacion

-- @command C_Ubicacion_Postal
-- @updatable RNAUbicacion_Postal
SELECT * FROM RNAUbicacion_Postal

-- @command C_Condominos
-- @updatable Condominos
SELECT Dominio, CodDoc, NroDoc, Parte, Titular FROM Condominos

-- @command C_TmpCondominos
-- @updatable TmpCondominos
SELECT * FROM TmpCondominos

-- @command C_Condominos_consulta
-- A row whose person the owner register does not hold yet (the screen's owner before its save)
-- comes with no name.
SELECT TmpCondominos.Dominio AS Dominio,
       TmpCondominos.CodDoc AS CodDoc,
       TmpCondominos.NroDoc AS NroDoc,
       RNAContribDG.nombre AS Nombre,
       TmpCondominos.Parte AS Parte,
       TmpCondominos.Titular AS Titular
FROM TmpCondominos
     LEFT JOIN RNAContribDG ON RNAContribDG.CodDoc = TmpCondominos.CodDoc
                            AND RNAContribDG.NroDoc = TmpCondominos.NroDoc
ORDER BY Dominio, CodDoc, NroDoc
