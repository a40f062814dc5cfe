-- Instalments and fines owed, payments, certificates, plan cancellations, the debt journal and
-- the receipt query.
--
-- An updatable command's rows come in the order they were added unless it orders them; the
-- instalment commands order a plate's rows by year and instalment, so its last row is its latest
-- instalment. A read-only command without an order of its own is ordered by its table's key.

-- @command C_Deuda
-- @updatable RNADeuda
SELECT * FROM RNADeuda WHERE Cuota < 7 ORDER BY Dominio, Anio, Cuota

-- @command C_Deuda2
-- @never
SELECT * FROM RNADeuda WHERE Cuota < 7 ORDER BY Dominio, Anio, Cuota

-- @command C_Multas
-- @updatable RNADeuda
SELECT * FROM RNADeuda WHERE Cuota >= 21 ORDER BY Cuota, Anio

-- @command C_Deuda_Multa
-- @updatable RNADeuda
SELECT * FROM RNADeuda WHERE Cuota >= 21 ORDER BY Cuota

-- @command C_Pagar_Recibos
-- @updatable RNADeuda
SELECT RNADeuda.*,
       Anio AS Expr1,
       Cuota AS Expr2,
       Dominio AS Expr3,
       FechaPago AS Expr4,
       FechaVto1 AS Expr5,
       FechaVto2 AS Expr6,
       Importe AS Expr7,
       Marca_generacion AS Expr8
FROM RNADeuda
ORDER BY Dominio, Anio, Cuota

-- @command C_Pagos
-- @updatable RNAPagos
SELECT * FROM RNAPagos

-- @command C_Certificados
-- @updatable RNACertificados
SELECT * FROM RNACertificados

-- @command C_Certificados2
-- @updatable RNACertificados
-- @never
SELECT * FROM RNACertificados

-- @command C_Can_planes
-- @updatable RNACanPlanes
SELECT * FROM RNACanPlanes

-- @command C_CanPlanes2
-- @never
SELECT * FROM RNACanPlanes ORDER BY Resolanio, Resolnro, Cuota

-- @command C_Operaciones_Deuda
-- @updatable RNAOperaciones_Deuda
SELECT * FROM RNAOperaciones_Deuda

-- @command C_impresion_Recibo
SELECT RNAVehiculos.Dominio AS Dominio,
       RNAVehiculos.NroMotor AS NroMotor,
       RNAVehiculos.modanio AS ModAnio,
       RNAContribDG.nombre AS NyAplellido,
       Modelos.Nombre AS Modelo,
       Marcas.Nombre AS Marca,
       RNADeuda.Anio AS Anio,
       RNADeuda.Cuota AS Cuota,
       RNADeuda.FechaVto1 AS FechaVto1,
       RNADeuda.FechaVto2 AS FechaVto2,
       RNADeuda.Importe AS Importe,
       RNAVencimien.CoefAjusFec AS CoefAjusFec,
       RNAUbicacion.NombreBarrio AS NombreBarrio,
       RNAUbicacion.CodPostal AS CodPostal,
       RNAUbicacion.Direccion AS Direccion,
       LOCALIDAD.Nombre AS Localidad,
       Provincias.Nombre AS Provincia
FROM RNADeuda
     INNER JOIN RNAVehiculos ON RNAVehiculos.Dominio = RNADeuda.Dominio
     INNER JOIN RNAContribDG ON RNAContribDG.CodDoc = RNAVehiculos.CodDoc
                            AND RNAContribDG.NroDoc = RNAVehiculos.NroDoc
     INNER JOIN RNAMarMod AS Modelos ON Modelos.CodMar = RNAVehiculos.codmar
                                    AND Modelos.CodMod = RNAVehiculos.codmod
     INNER JOIN RNAMarMod AS Marcas ON Marcas.CodMar = RNAVehiculos.codmar
                                   AND Marcas.CodMod = 0
     INNER JOIN RNAVencimien ON RNAVencimien.Anio = RNADeuda.Anio
                            AND RNAVencimien.Cuota = RNADeuda.Cuota
     INNER JOIN RNAUbicacion ON RNAUbicacion.Dominio = RNAVehiculos.Dominio
     INNER JOIN LOCALIDAD ON LOCALIDAD.CodLoc = RNAUbicacion.codloc
     INNER JOIN CODPOSTAL ON CODPOSTAL.CodLoc = RNAUbicacion.CodPostal
                         AND CODPOSTAL.CodSubLoc = RNAUbicacion.CodSubLoc
     INNER JOIN Provincias ON Provincias.CodProv = CODPOSTAL.CodProv
ORDER BY Dominio, Anio, Cuota
